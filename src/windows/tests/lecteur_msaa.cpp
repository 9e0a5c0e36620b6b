// A screen reader's view of DALMOR.EXE through Active Accessibility, from
// another process as a reader sees it: every part named, with its role and
// action, then the action of the WEB sector, which must fill the list with
// the Internet category. With an argument, the list must first show that
// category (what the pointer chose before). Prints what it reads; exits 0
// when all held.

#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string texte(BSTR b)
{
    if (!b)
        return {};
    char t[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, b, -1, t, sizeof t - 1, nullptr, nullptr);
    SysFreeString(b);
    return t;
}

std::string nom(IAccessible* a, long id)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = id;
    BSTR b = nullptr;
    a->get_accName(v, &b);
    return texte(b);
}

} // namespace

int main(int argc, char** argv)
{
    CoInitialize(nullptr);
    HWND h = nullptr;
    for (int i = 0; i < 300 && !h; ++i) {
        h = FindWindowW(nullptr, L"Dalmor");
        if (!h)
            Sleep(200);
    }
    if (!h) {
        std::puts("no window named Dalmor");
        return 2;
    }
    IAccessible* a = nullptr;
    if (FAILED(AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&a)))
        || !a) {
        std::puts("no accessible object");
        return 3;
    }
    int fautes = 0;
    long n = 0;
    a->get_accChildCount(&n);
    std::printf("%ld parts\n", n);
    if (n != 18)
        ++fautes;
    for (long i = 1; i <= n; ++i) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = i;
        VARIANT role;
        BSTR action = nullptr;
        a->get_accRole(v, &role);
        a->get_accDefaultAction(v, &action);
        std::printf("%2ld role %2ld  %s  [%s]\n", i, role.lVal, nom(a, i).c_str(), texte(action).c_str());
    }
    if (argc > 1) {
        const std::string avant = nom(a, 9);
        std::printf("before the action: %s\n", avant.c_str());
        if (avant.find(argv[1]) == std::string::npos) {
            std::printf("the list does not show %s\n", argv[1]);
            ++fautes;
        }
    }
    // Slot 5 of the wheel: WEB, the Internet category.
    if (nom(a, 5) != "Rubrique Internet") {
        std::puts("sector 5 is not named Rubrique Internet");
        ++fautes;
    }
    VARIANT web;
    web.vt = VT_I4;
    web.lVal = 5;
    if (a->accDoDefaultAction(web) != S_OK) {
        std::puts("the sector's action was refused");
        ++fautes;
    }
    Sleep(1500);
    const std::string liste = nom(a, 9);
    std::printf("after the action: %s\n", liste.c_str());
    if (liste.find("Internet") == std::string::npos) {
        std::puts("the list does not show the Internet category");
        ++fautes;
    }
    a->Release();
    return fautes == 0 ? 0 : 1;
}
