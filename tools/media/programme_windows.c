/* The demo CD's Windows programs: every "lancer.exe" and "setup.exe" of the
 * demo tree is this one program, built with MinGW-w64 when the tree is built
 * (the Linux twin beside it, "lancer.sh" or "setup.sh", is what Linux runs).
 * It says in a window what the real program would be, named from the title
 * of the page lying next to it (lisezmoi.html, or installation.html for an
 * installer), and offers to open that page. It writes nothing.
 *
 * For the tests that drive the interface: when ZELVO_DEMO_MARQUE names a
 * file, the program shows nothing and writes there, in UTF-8, one a line, the
 * folder it was started in (its working folder), its own path and its
 * command line. A disc is read-only: the mark cannot go beside the program. */
#include <windows.h>
#include <shellapi.h>

#define TAILLE (4 * MAX_PATH)

static void ecrire(HANDLE f, const wchar_t* texte)
{
    char octets[TAILLE * 3];
    int n = WideCharToMultiByte(CP_UTF8, 0, texte, -1, octets, (int)sizeof octets, NULL, NULL);
    DWORD ecrits = 0;
    if (n > 1)
        WriteFile(f, octets, (DWORD)(n - 1), &ecrits, NULL);
    WriteFile(f, "\r\n", 2, &ecrits, NULL);
}

static int marquer(const wchar_t* marque, const wchar_t* moi)
{
    wchar_t dossier[TAILLE];
    DWORD d = GetCurrentDirectoryW(TAILLE, dossier);
    if (d == 0 || d >= TAILLE)
        dossier[0] = L'\0';
    wchar_t provisoire[TAILLE + 8];
    lstrcpynW(provisoire, marque, TAILLE);
    lstrcatW(provisoire, L".tmp");
    HANDLE f = CreateFileW(provisoire, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return 1;
    ecrire(f, dossier);
    ecrire(f, moi);
    ecrire(f, GetCommandLineW());
    CloseHandle(f);
    /* Put in place whole: a reader never sees half of it. */
    return MoveFileExW(provisoire, marque, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}

/* The page's title, up to " — " (the CD's name follows it), with the few
 * character references the demo pages use. Empty when there is none. */
static void titre_de_page(const wchar_t* page, wchar_t* titre, int taille)
{
    titre[0] = L'\0';
    HANDLE f = CreateFileW(page, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return;
    char octets[4096];
    DWORD lus = 0;
    BOOL ok = ReadFile(f, octets, sizeof octets - 1, &lus, NULL);
    CloseHandle(f);
    if (!ok)
        return;
    octets[lus] = '\0';
    char* debut = NULL;
    for (char* p = octets; *p; ++p)
        if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, p, 7, "<title>", 7) == CSTR_EQUAL) {
            debut = p + 7;
            break;
        }
    if (!debut)
        return;
    char* fin = debut;
    while (*fin && *fin != '<')
        ++fin;
    *fin = '\0';
    wchar_t brut[1024];
    int n = MultiByteToWideChar(CP_UTF8, 0, debut, -1, brut, 1024);
    if (n <= 0)
        return;
    int j = 0;
    for (int i = 0; brut[i] && j < taille - 1; ++i) {
        if (brut[i] == L' ' && brut[i + 1] == 0x2014)
            break;
        wchar_t c = brut[i];
        if (c == L'&') {
            static const struct {
                const wchar_t* nom;
                wchar_t c;
            } entites[] = {{L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'},
                           {L"&#x27;", L'\''}, {L"&#39;", L'\''}};
            for (unsigned k = 0; k < sizeof entites / sizeof entites[0]; ++k) {
                int l = lstrlenW(entites[k].nom);
                if (CompareStringW(LOCALE_INVARIANT, 0, brut + i, l, entites[k].nom, l) == CSTR_EQUAL) {
                    c = entites[k].c;
                    i += l - 1;
                    break;
                }
            }
        }
        titre[j++] = c;
    }
    titre[j] = L'\0';
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE precedente, PWSTR ligne, int affichage)
{
    (void)instance;
    (void)precedente;
    (void)ligne;
    (void)affichage;
    wchar_t moi[TAILLE];
    DWORD n = GetModuleFileNameW(NULL, moi, TAILLE);
    if (n == 0 || n >= TAILLE)
        return 1;

    wchar_t marque[TAILLE];
    DWORD m = GetEnvironmentVariableW(L"ZELVO_DEMO_MARQUE", marque, TAILLE);
    if (m > 0 && m < TAILLE)
        return marquer(marque, moi);

    /* Its folder, and whether it is an installer (its name starts with "setup"). */
    DWORD barre = 0;
    for (DWORD i = 0; i < n; ++i)
        if (moi[i] == L'\\' || moi[i] == L'/')
            barre = i + 1;
    const BOOL installateur =
        CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, moi + barre, 5, L"setup", 5) == CSTR_EQUAL;
    wchar_t page[TAILLE];
    lstrcpynW(page, moi, (int)barre + 1);
    lstrcatW(page, installateur ? L"installation.html" : L"lisezmoi.html");

    wchar_t nom[512];
    titre_de_page(page, nom, 512);
    wchar_t texte[2048];
    if (installateur)
        wsprintfW(texte,
                  L"%s\n\nProgramme d'installation de démonstration du CD Zelvo : sur un vrai CD, il "
                  L"installerait le logiciel. Ici, rien n'est copié sur votre ordinateur.\n\n"
                  L"Voulez-vous lire sa notice ?",
                  nom[0] ? nom : L"Installation");
    else
        wsprintfW(texte,
                  L"« %s »\n\nProgramme de démonstration du CD Zelvo : sur un vrai CD, le logiciel "
                  L"s'ouvrirait ici. Le logiciel présenté est imaginaire.\n\n"
                  L"Voulez-vous lire sa page de présentation ?",
                  nom[0] ? nom : L"Programme");
    if (MessageBoxW(NULL, texte, L"CD Zelvo - démonstration", MB_YESNO | MB_ICONINFORMATION | MB_SETFOREGROUND)
        == IDYES)
        ShellExecuteW(NULL, L"open", page, NULL, NULL, SW_SHOWNORMAL);
    return 0;
}
