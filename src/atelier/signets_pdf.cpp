/*
 * Appends an outline to a PDF as an incremental update. It reads the last trailer's /Size, /Root,
 * /Info and /ID, then the catalogue and the flat /Kids list of the page tree. It numbers the
 * bookmarks from /Size upward and writes a rewritten catalogue, the outline root and each item
 * after the unchanged bytes. A new xref section and trailer point back to the old section with
 * /Prev. Any shape it does not expect yields an empty array.
 */
#include "atelier/signets_pdf.h"

#include <QList>

#include <optional>

namespace dalmor::atelier {

namespace {

// The whole number after `cle` and blanks in `texte`, as in "/Size 42".
std::optional<qint64> nombre_apres(const QByteArray& texte, const QByteArray& cle, qsizetype depuis = 0)
{
    qsizetype i = texte.indexOf(cle, depuis);
    if (i < 0)
        return std::nullopt;
    i += cle.size();
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\r' || texte[i] == '\n'))
        ++i;
    qsizetype fin = i;
    // Only digits are taken, so a sign or a decimal point ends the number; no digit at all gives
    // nullopt.
    while (fin < texte.size() && texte[fin] >= '0' && texte[fin] <= '9')
        ++fin;
    if (fin == i)
        return std::nullopt;
    return texte.mid(i, fin - i).toLongLong();
}

// The body of object `n` ("n 0 obj ... endobj"), and where it starts.
std::optional<std::pair<qsizetype, QByteArray>> objet(const QByteArray& pdf, qint64 n)
{
    // The leading newline keeps "12 0 obj" from matching inside "112 0 obj".
    const QByteArray tete = '\n' + QByteArray::number(n) + " 0 obj";
    const qsizetype debut = pdf.lastIndexOf(tete); // the last version of it
    if (debut < 0)
        return std::nullopt;
    const qsizetype corps = debut + tete.size();
    const qsizetype fin = pdf.indexOf("endobj", corps);
    if (fin < 0)
        return std::nullopt;
    // debut + 1 skips that newline, so the position returned is that of the object's number.
    return std::pair{debut + 1, pdf.mid(corps, fin - corps)};
}

QByteArray titre_pdf(const QString& titre)
{
    // Builds a UTF-16BE hex string with its byte-order mark, so "Aé" gives <FEFF004100E9>. QChar
    // walks UTF-16 units, so a surrogate pair becomes two units.
    QByteArray octets("FEFF");
    for (const QChar c : titre)
        octets += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return '<' + octets + '>';
}

// The outline's items, numbered in reading order from `premier`.
struct Element {
    const Signet* signet;
    qint64 numero, parent;
    qint64 precedent = 0, suivant = 0, premier = 0, dernier = 0;
    qint64 visibles = 0; // descendants shown while it is open
};

// Numbers depth-first, parent before children, so an item's first child is always numero + 1.
// Returns how many items show under `parent` when it is open: each child counts 1, plus its own
// visible descendants only if it is ouvert. For two top items, the first open with three leaves,
// the result is 1+3 + 1 = 5.
qint64 numeroter(const std::vector<Signet>& signets, qint64 parent, qint64& prochain, std::vector<Element>& elements)
{
    qint64 visibles = 0;
    std::vector<size_t> freres;
    for (const Signet& s : signets) {
        freres.push_back(elements.size());
        elements.push_back({.signet = &s, .numero = prochain++, .parent = parent});
        const size_t moi = elements.size() - 1;
        const qint64 dessous = numeroter(s.enfants, elements[moi].numero, prochain, elements);
        elements[moi].visibles = dessous;
        if (!s.enfants.empty()) {
            elements[moi].premier = elements[moi].numero + 1;
            // The last child is the last one numbered at its depth.
            for (size_t k = moi + 1; k < elements.size(); ++k)
                if (elements[k].parent == elements[moi].numero)
                    elements[moi].dernier = elements[k].numero;
        }
        visibles += 1 + (s.ouvert ? dessous : 0);
    }
    // Links siblings in order; the first keeps precedent 0 and the last keeps suivant 0, and 0
    // later means the key is left out.
    for (size_t k = 0; k < freres.size(); ++k) {
        if (k > 0)
            elements[freres[k]].precedent = elements[freres[k - 1]].numero;
        if (k + 1 < freres.size())
            elements[freres[k]].suivant = elements[freres[k + 1]].numero;
    }
    return visibles;
}

QByteArray ref(qint64 n) { return QByteArray::number(n) + " 0 R"; }

} // namespace

QByteArray avec_signets(const QByteArray& pdf, const std::vector<Signet>& signets)
{
    // The last cross-reference table and its trailer.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype trailer = pdf.lastIndexOf("trailer", startxref);
    if (startxref < 0 || trailer < 0)
        return {};
    const std::optional<qint64> precedente = nombre_apres(pdf, "startxref", startxref);
    // The offset after startxref must land on the word "xref", so a cross-reference stream is
    // refused.
    if (!precedente || *precedente >= pdf.size() || pdf.mid(*precedente, 4) != "xref")
        return {};
    const QByteArray queue = pdf.mid(trailer, startxref - trailer);
    const std::optional<qint64> taille = nombre_apres(queue, "/Size");
    const std::optional<qint64> racine = nombre_apres(queue, "/Root");
    const std::optional<qint64> info = nombre_apres(queue, "/Info");
    if (!taille || !racine)
        return {};
    QByteArray id;
    // The /ID array is copied as it stands, up to its closing bracket, so the new trailer keeps
    // the file's identifiers.
    if (const qsizetype i = queue.indexOf("/ID"); i >= 0) {
        const qsizetype fin = queue.indexOf(']', i);
        if (fin < 0)
            return {};
        id = queue.mid(i, fin + 1 - i);
    }

    // The catalogue, and the pages in order.
    const auto catalogue = objet(pdf, *racine);
    // A catalogue that already has /Outlines is refused, not replaced.
    if (!catalogue || catalogue->second.contains("/Outlines"))
        return {};
    const std::optional<qint64> arbre_pages = nombre_apres(catalogue->second, "/Pages");
    if (!arbre_pages)
        return {};
    const auto pages = objet(pdf, *arbre_pages);
    if (!pages)
        return {};
    const qsizetype kids = pages->second.indexOf("/Kids");
    const qsizetype ouvre = pages->second.indexOf('[', kids);
    const qsizetype ferme = pages->second.indexOf(']', ouvre);
    if (kids < 0 || ouvre < 0 || ferme < 0)
        return {};
    // Kids reads "a 0 R b 0 R ...", so every third word is a page's object number.
    const QList<QByteArray> mots = pages->second.mid(ouvre + 1, ferme - ouvre - 1).simplified().split(' ');
    QList<qint64> objets_pages;
    for (qsizetype k = 0; k + 2 < mots.size(); k += 3)
        objets_pages << mots[k].toLongLong();
    if (objets_pages.size() != nombre_apres(pages->second, "/Count").value_or(-1))
        return {}; // a tree of page trees: not Qt's flat list

    std::vector<Element> elements;
    // The outline root takes the old /Size, the first free number, and the items follow. With
    // /Size 40, the root is 40 and the items are 41, 42 and so on; the new trailer's /Size is
    // prochain, one past the last item.
    qint64 prochain = *taille + 1; // *taille: the outline's root
    const qint64 visibles = numeroter(signets, *taille, prochain, elements);
    for (const Element& e : elements)
        if (e.signet->page < 1 || e.signet->page > objets_pages.size())
            return {};

    QByteArray sortie = pdf;
    if (!sortie.endsWith('\n'))
        sortie += '\n';
    QList<std::pair<qint64, qsizetype>> places;
    // Each object's byte offset is recorded before it is written, for the xref: the catalogue
    // first, then the root, then the items in increasing number.
    const auto ecrire = [&](qint64 n, const QByteArray& corps) {
        places.append({n, sortie.size()});
        sortie += QByteArray::number(n) + " 0 obj\n" + corps + "\nendobj\n";
    };

    // The catalogue again, with the outline, shown when the file opens.
    QByteArray nouveau = catalogue->second.trimmed();
    const qsizetype fin_dico = nouveau.lastIndexOf(">>");
    if (fin_dico < 0)
        return {};
    nouveau.insert(fin_dico, " /Outlines " + ref(*taille) + " /PageMode /UseOutlines ");
    ecrire(*racine, nouveau);

    // The root's count is the items shown at first: each top-level item plus the descendants of
    // open items.
    QByteArray tete = "<< /Type /Outlines /Count " + QByteArray::number(visibles);
    if (!elements.empty()) {
        qint64 dernier = 0;
        for (const Element& e : elements)
            if (e.parent == *taille)
                dernier = e.numero;
        tete += " /First " + ref(elements.front().numero) + " /Last " + ref(dernier);
    }
    ecrire(*taille, tete + " >>");
    for (const Element& e : elements) {
        QByteArray corps = "<< /Title " + titre_pdf(e.signet->titre) + " /Parent " + ref(e.parent);
        if (e.precedent)
            corps += " /Prev " + ref(e.precedent);
        if (e.suivant)
            corps += " /Next " + ref(e.suivant);
        if (e.premier)
            corps += " /First " + ref(e.premier) + " /Last " + ref(e.dernier) + " /Count "
                     + QByteArray::number(e.signet->ouvert ? e.visibles : -e.visibles);
        // page is 1-based, hence the - 1; /Fit shows the whole page.
        corps += " /Dest [" + ref(objets_pages[e.signet->page - 1]) + " /Fit] >>";
        ecrire(e.numero, corps);
    }

    // One cross-reference section: the catalogue, then the new objects.
    const qsizetype xref = sortie.size();
    const auto entree = [](qsizetype place) {
        // Each entry is exactly 20 bytes: a 10-digit offset, the generation, "n", and a space with
        // a newline at the end.
        return QByteArray::number(place).rightJustified(10, '0') + " 00000 n \n";
    };
    // After the free head come two subsections: one entry for the catalogue's number, then one run
    // from the root's number. Every other new object is numbered upward from /Size without gaps,
    // so places.size() - 1 entries cover the root and the items.
    sortie += "xref\n0 1\n0000000000 65535 f \n";
    sortie += QByteArray::number(*racine) + " 1\n" + entree(places.front().second);
    sortie += QByteArray::number(*taille) + ' ' + QByteArray::number(places.size() - 1) + '\n';
    for (qsizetype k = 1; k < places.size(); ++k)
        sortie += entree(places[k].second);
    sortie += "trailer\n<< /Size " + QByteArray::number(prochain) + " /Root " + ref(*racine);
    if (info)
        sortie += " /Info " + ref(*info);
    if (!id.isEmpty())
        sortie += ' ' + id;
    // /Prev leads readers to the older section and the objects left unchanged; startxref now gives
    // the new section's offset.
    sortie += " /Prev " + QByteArray::number(*precedente) + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return sortie;
}

} // namespace dalmor::atelier
