// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/printprogress.h"

#include <QProgressDialog>

namespace nibruler {

// The progress of a print job in a dialog modal to the whole program, with a Cancel button: while it is
// up no other control takes a click or a key. It appears at once for a job known to take a while, else
// once the job has taken longer than a moment.
class ProgressDialog : public PrintProgress
{
public:
    ProgressDialog(int pages, bool showAtOnce, QWidget *parent = nullptr);
    bool pageDone(int done) override;

    QProgressDialog &dialog() { return m_dialog; }

private:
    void showPage(int page);

    QProgressDialog m_dialog;
    int m_pages;
};

} // namespace nibruler
