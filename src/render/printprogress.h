// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nibruler {

// Told of each page of a print job as it is finished; the job stops when it answers false. The window
// shows a progress dialog with a Cancel button, the command line a line on a terminal, tests cancel at
// a page of their choice.
class PrintProgress
{
public:
    virtual ~PrintProgress() = default;
    // Page `done` of the job's pages is drawn; false abandons the job.
    virtual bool pageDone(int done) = 0;
};

} // namespace nibruler
