// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cups/cups.h>

namespace nibruler {

// The few calls of libcups the printer makes, from the library loaded on first use: linked in, libcups
// and what it links (TLS, Kerberos, Avahi) would load with every start of the program, PDFs and the
// opening screen included, and take longer than everything else the start does. Qt's print support loads
// the same library as soon as it prints, so the calls see the state of Qt's jobs. Without libcups, no
// error is known and no job is found.
struct CupsLibrary
{
    ipp_status_t (*lastError)() = nullptr;
    const char *(*lastErrorString)() = nullptr;
    int (*getJobs2)(http_t *, cups_job_t **, const char *, int, int) = nullptr;
    void (*freeJobs)(int, cups_job_t *) = nullptr;
    int (*cancelJob2)(http_t *, const char *, int, int) = nullptr;

    bool loaded() const { return lastError != nullptr; }
};

// libcups, loaded once; its calls are empty where it could not be loaded.
const CupsLibrary &cupsLibrary();

} // namespace nibruler
