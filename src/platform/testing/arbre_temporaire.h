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

private:
    std::string racine_;
};

// Windows-1252 bytes of a text written in UTF-8 source.
std::string cp1252(std::string_view texte);

} // namespace dalmor::test
