// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cupslibrary.h"

#include <dlfcn.h>

namespace nibruler {

namespace {

// Looks up the libcups calls by name at run time and keeps them in one table for the whole run.
template <typename Function> void find(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
}

CupsLibrary load()
{
    CupsLibrary cups;
    // The library stays loaded for the run, as Qt's print support keeps it.
    void *library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return cups;
    CupsLibrary found;
    find(library, "cupsLastError", found.lastError);
    find(library, "cupsLastErrorString", found.lastErrorString);
    find(library, "cupsGetJobs2", found.getJobs2);
    find(library, "cupsFreeJobs", found.freeJobs);
    find(library, "cupsCancelJob2", found.cancelJob2);
    // All or nothing: with one call missing the empty table is returned, so loaded() can judge by
    // lastError alone.
    if (found.lastError && found.lastErrorString && found.getJobs2 && found.freeJobs && found.cancelJob2)
        cups = found;
    return cups;
}

} // namespace

const CupsLibrary &cupsLibrary()
{
    // The first call loads; a failed load is kept too and not tried again.
    static const CupsLibrary cups = load();
    return cups;
}

} // namespace nibruler
