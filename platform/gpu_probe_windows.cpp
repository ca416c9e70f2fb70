#include "gpu_probe.h"

#include <windows.h>

#include <cstring>

namespace {

bool pluginAsked = false;

// As Direct3DCreate9 answers on a machine without Direct3D 9.
void *WINAPI noDirect3D9(UINT)
{
    pluginAsked = true;
    return nullptr;
}

// Where a loaded module keeps the address of a function it imports by name
// (its import address table), or null.
ULONG_PTR *importSlot(const wchar_t *module, const char *library, const char *function)
{
    auto *base = reinterpret_cast<BYTE *>(GetModuleHandleW(module));
    if (!base)
        return nullptr;
    const auto *headers =
        reinterpret_cast<const IMAGE_NT_HEADERS *>(base + reinterpret_cast<const IMAGE_DOS_HEADER *>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY &table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!table.VirtualAddress)
        return nullptr;
    for (auto *imported = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + table.VirtualAddress);
         imported->Name; ++imported) {
        if (_stricmp(reinterpret_cast<const char *>(base + imported->Name), library) != 0 || !imported->OriginalFirstThunk)
            continue;
        const auto *names = reinterpret_cast<const IMAGE_THUNK_DATA *>(base + imported->OriginalFirstThunk);
        auto *addresses = reinterpret_cast<IMAGE_THUNK_DATA *>(base + imported->FirstThunk);
        for (int i = 0; names[i].u1.AddressOfData; ++i) {
            if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal))
                continue;
            const auto *name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names[i].u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char *>(name->Name), function) == 0)
                return &addresses[i].u1.Function;
        }
    }
    return nullptr;
}

} // namespace

bool gpu_probe::skipForRasterWindows()
{
    ULONG_PTR *slot = importSlot(L"qwindows.dll", "d3d9.dll", "Direct3DCreate9");
    DWORD protection = 0;
    if (!slot || !VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection))
        return false;
    *slot = reinterpret_cast<ULONG_PTR>(&noDirect3D9);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return true;
}

bool gpu_probe::asked()
{
    return pluginAsked;
}
