#include "platform/memoire.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace dalmor {

namespace {

using Horloge = std::chrono::steady_clock;

// When the reader last acted, in the clock's ticks; and the program's copy
// against a module's.
std::atomic<Horloge::rep> derniere_action{Horloge::time_point::min().time_since_epoch().count()};
std::mutex copie;
bool programme_copie = false;

struct Zone {
    std::uintptr_t debut = 0;
    std::uintptr_t fin = 0;
    int protection = PROT_NONE;
    bool privee = false;
    std::uint64_t decalage = 0;
    std::string fichier;
};

// The process's mappings, as the kernel lists them, read whole before any
// of them changes.
std::vector<Zone> zones_du_processus()
{
    std::vector<Zone> zones;
    std::ifstream maps("/proc/self/maps");
    std::string ligne;
    while (std::getline(maps, ligne)) {
        std::istringstream champs(ligne);
        std::string plage, droits, peripherique;
        std::uint64_t inode = 0;
        Zone z;
        champs >> plage >> droits >> std::hex >> z.decalage >> peripherique >> std::dec >> inode;
        if (!champs || droits.size() < 4)
            continue;
        const std::size_t tiret = plage.find('-');
        if (tiret == std::string::npos)
            continue;
        z.debut = std::strtoull(plage.c_str(), nullptr, 16);
        z.fin = std::strtoull(plage.c_str() + tiret + 1, nullptr, 16);
        z.protection = (droits[0] == 'r' ? PROT_READ : 0) | (droits[1] == 'w' ? PROT_WRITE : 0)
                       | (droits[2] == 'x' ? PROT_EXEC : 0);
        z.privee = droits[3] == 'p';
        // The path is the rest of the line after the blanks (it may hold blanks).
        std::getline(champs >> std::ws, z.fichier);
        if (inode != 0 && !z.fichier.empty() && z.fichier.front() == '/')
            zones.push_back(std::move(z));
    }
    return zones;
}

std::string chemin_reel(const std::string& chemin)
{
    char reel[PATH_MAX];
    return ::realpath(chemin.c_str(), reel) ? std::string(reel) : chemin;
}

// The folder's real path, ending with a separator, to compare paths against.
std::string racine_de(const std::string& dossier)
{
    std::string racine = chemin_reel(dossier);
    if (racine.empty() || racine.back() != '/')
        racine += '/';
    return racine;
}

// How much of the mapping `z` the file covers: a page wholly past its end is
// no page at all, and reading it kills the process.
std::size_t couvert(const Zone& z)
{
    struct stat etat {};
    if (::stat(z.fichier.c_str(), &etat) != 0)
        return 0;
    const auto taille = static_cast<std::uint64_t>(etat.st_size);
    return taille > z.decalage ? std::min<std::uint64_t>(z.fin - z.debut, taille - z.decalage) : 0;
}

// A writable mapping is the process's own once each of its pages has been
// written to (copy on write). Other threads write to it meanwhile, so it is
// not replaced but each page is written to by the kernel without changing a
// byte. Before Linux 5.14 the kernel cannot, and the mapping stays as it is.
bool ecrire_chaque_page(const Zone& z)
{
    const std::size_t longueur = couvert(z);
    if (longueur == 0)
        return true;
#ifdef MADV_POPULATE_WRITE
    return ::madvise(reinterpret_cast<void*>(z.debut), longueur, MADV_POPULATE_WRITE) == 0;
#else
    return false;
#endif
}

// Puts a copy of the read-only or code mapping `z` in its place, a slice at a
// time, so that the copy and the file's pages being copied are both in
// memory for one slice only. The copy is read through process_vm_readv,
// which answers a page that cannot be read (the disc is gone) with an error
// instead of killing the process.
bool copier(const Zone& z)
{
    constexpr std::size_t tranche = 1024 * 1024;
    // Only the part of the mapping that the file covers is read: what lies
    // past it stays zero, as it reads. An inaccessible mapping (the gaps
    // between a library's segments) is only replaced.
    const std::size_t a_lire = (z.protection & PROT_READ) ? couvert(z) : 0;
    for (std::uintptr_t debut = z.debut; debut < z.fin; debut += tranche) {
        const std::size_t longueur = std::min<std::size_t>(tranche, z.fin - debut);
        void* copie = ::mmap(nullptr, longueur, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (copie == MAP_FAILED)
            return false;
        const std::size_t deja = debut - z.debut;
        const std::size_t lu = a_lire > deja ? std::min(longueur, a_lire - deja) : 0;
        bool bon = true;
        if (lu > 0) {
            const iovec ici{copie, lu};
            const iovec la{reinterpret_cast<void*>(debut), lu};
            bon = ::process_vm_readv(::getpid(), &ici, 1, &la, 1, 0) == static_cast<ssize_t>(lu);
        }
        bon = bon && ::mprotect(copie, longueur, z.protection) == 0
              && ::mremap(copie, longueur, longueur, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void*>(debut))
                     != MAP_FAILED;
        if (!bon) {
            ::munmap(copie, longueur);
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<Plage> segments_charges(const std::string& dossier)
{
    struct Collecte {
        std::string racine;
        std::string programme;
        std::vector<Plage> plages;
    } collecte{racine_de(dossier), chemin_reel("/proc/self/exe"), {}};
    ::dl_iterate_phdr(
        [](dl_phdr_info* objet, std::size_t, void* donnees) {
            auto& c = *static_cast<Collecte*>(donnees);
            const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
            // The program itself has no name in the loader's list.
            const std::string nom = objet->dlpi_name && *objet->dlpi_name ? chemin_reel(objet->dlpi_name)
                                                                          : c.programme;
            if (nom.compare(0, c.racine.size(), c.racine) != 0)
                return 0;
            for (int i = 0; i < objet->dlpi_phnum; ++i) {
                const auto& s = objet->dlpi_phdr[i];
                if (s.p_type != PT_LOAD)
                    continue;
                const std::uintptr_t debut = objet->dlpi_addr + s.p_vaddr;
                c.plages.push_back({debut & ~(page - 1), (debut + s.p_memsz + page - 1) & ~(page - 1)});
            }
            return 0;
        },
        &collecte);
    return collecte.plages;
}

CopieEnMemoire copier_en_memoire(const std::string& dossier)
{
    return copier_en_memoire(dossier, segments_charges(dossier));
}

CopieEnMemoire copier_programme_en_memoire(const std::string& dossier)
{
    const std::lock_guard<std::mutex> garde(copie);
    const CopieEnMemoire bilan = copier_en_memoire(dossier);
    programme_copie = true;
    return bilan;
}

CopieEnMemoire copier_module_en_memoire(const std::string& dossier)
{
    const std::lock_guard<std::mutex> garde(copie);
    return programme_copie ? copier_en_memoire(dossier) : CopieEnMemoire{};
}

void noter_action()
{
    derniere_action.store(Horloge::now().time_since_epoch().count(), std::memory_order_relaxed);
}

void ceder_au_lecteur()
{
    for (;;) {
        const Horloge::time_point action{Horloge::duration{derniere_action.load(std::memory_order_relaxed)}};
        const Horloge::time_point libre = action + std::chrono::milliseconds(calme_ms);
        if (action == Horloge::time_point::min() || Horloge::now() >= libre)
            return;
        std::this_thread::sleep_until(libre);
    }
}

CopieEnMemoire copier_en_memoire(const std::string& dossier, const std::vector<Plage>& permises)
{
    const std::string racine = racine_de(dossier);
    CopieEnMemoire bilan;
    for (const Zone& z : zones_du_processus()) {
        // Shared mappings write through to their file: never the program's own.
        if (!z.privee || z.fichier.compare(0, racine.size(), racine) != 0)
            continue;
        const bool permise = std::any_of(permises.begin(), permises.end(), [&](const Plage& p) {
            return p.debut <= z.debut && z.fin <= p.fin;
        });
        if (!permise)
            continue;
        if ((z.protection & PROT_WRITE) ? ecrire_chaque_page(z) : copier(z)) {
            bilan.octets += z.fin - z.debut;
            ++bilan.zones;
        } else {
            ++bilan.echecs;
        }
    }
    return bilan;
}

} // namespace dalmor
