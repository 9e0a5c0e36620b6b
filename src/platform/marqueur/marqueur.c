/* MARQUEUR.EXE, for the tests of launching: a program that, once started,
 * writes beside itself a file of its own name with ".marque" in place of its
 * extension, holding the folder it was started in (its working folder), then
 * its command line, one a line, in UTF-8. A test sees from it that a launch
 * ran this very program, with which working folder and which arguments.
 * A Windows program (no console), needing nothing but kernel32. */
#include <windows.h>

static void ecrire(HANDLE f, const wchar_t* texte)
{
    char octets[4 * MAX_PATH * 4];
    int n = WideCharToMultiByte(CP_UTF8, 0, texte, -1, octets, (int)sizeof octets, NULL, NULL);
    DWORD ecrits = 0;
    if (n > 1)
        WriteFile(f, octets, (DWORD)(n - 1), &ecrits, NULL);
    WriteFile(f, "\r\n", 2, &ecrits, NULL);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE precedente, LPSTR ligne, int affichage)
{
    (void)instance;
    (void)precedente;
    (void)ligne;
    (void)affichage;
    wchar_t chemin[4 * MAX_PATH];
    DWORD n = GetModuleFileNameW(NULL, chemin, 4 * MAX_PATH - 8);
    if (n == 0 || n >= 4 * MAX_PATH - 8)
        return 1;
    /* The extension of the last name gives way to ".marque". */
    DWORD point = n;
    for (DWORD i = n; i > 0; --i) {
        if (chemin[i - 1] == L'\\' || chemin[i - 1] == L'/')
            break;
        if (chemin[i - 1] == L'.') {
            point = i - 1;
            break;
        }
    }
    lstrcpyW(chemin + point, L".marque");

    wchar_t dossier[4 * MAX_PATH];
    DWORD d = GetCurrentDirectoryW(4 * MAX_PATH, dossier);
    if (d == 0 || d >= 4 * MAX_PATH)
        dossier[0] = L'\0';

    /* Written whole under another name, then put in place: a reader never
     * sees half of it. */
    wchar_t provisoire[4 * MAX_PATH + 8];
    lstrcpyW(provisoire, chemin);
    lstrcatW(provisoire, L".tmp");
    HANDLE f = CreateFileW(provisoire, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return 1;
    ecrire(f, dossier);
    ecrire(f, GetCommandLineW());
    CloseHandle(f);
    return MoveFileExW(provisoire, chemin, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
