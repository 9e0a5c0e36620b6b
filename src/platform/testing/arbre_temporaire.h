#pragma once
// A tiny media tree in a temporary folder, for tests.

#include <string>
#include <string_view>

namespace dalmor::test {

class ArbreTemporaire {
public:
    ArbreTemporaire();
    ~ArbreTemporaire(); // removes the tree
    ArbreTemporaire(const ArbreTemporaire&) = delete;
    ArbreTemporaire& operator=(const ArbreTemporaire&) = delete;

    // Root folder, without a final separator.
    std::string racine() const;
    // Writes a file below the root (relative path with '/'), creating folders.
    std::string ecrire(std::string_view relatif, std::string_view contenu);
    std::string dossier(std::string_view relatif);
    // The smallest tree the interface starts on: zelvo/interface/interface.ini
    // (Windows-1252) with the issue number, the banner period, the credit line
    // it checks and `bannieres` ("N=target" lines ending in CR LF) under the
    // banners' section. Returns the file's path.
    std::string ecrire_interface(std::string_view bannieres = "1=https://www.example.org/\r\n");

private:
    std::string racine_;
};

// Windows-1252 bytes of a text written in UTF-8 source.
std::string cp1252(std::string_view texte);

} // namespace dalmor::test
