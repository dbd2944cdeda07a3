// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/progressdialog.h"

#include <QCoreApplication>

namespace nibruler {

namespace {
// Shows a print job's progress in a modal dialog that pageDone() moves on after each page; its
// result turns false once Cancel has been pressed.
constexpr int kAMomentMs = 700;
}

ProgressDialog::ProgressDialog(int pages, bool showAtOnce, QWidget *parent)
    : m_dialog(parent), m_pages(std::max(pages, 1))
{
    m_dialog.setWindowTitle(QStringLiteral("Printing"));
    m_dialog.setCancelButtonText(QStringLiteral("Cancel"));
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setRange(0, m_pages);
    m_dialog.setMinimumDuration(showAtOnce ? 0 : kAMomentMs);
    showPage(1);
    // Setting 0 starts the clock by which QProgressDialog judges the minimum duration.
    m_dialog.setValue(0);
    if (showAtOnce) {
        m_dialog.show();
        QCoreApplication::processEvents();
    }
}

void ProgressDialog::showPage(int page)
{
    m_dialog.setLabelText(QStringLiteral("Printing page %1 of %2").arg(std::min(page, m_pages)).arg(m_pages));
}

bool ProgressDialog::pageDone(int done)
{
    // The label names the page after the finished ones: with 2 of 5 done it reads page 3, and
    // showPage() holds it at 5 after the last.
    showPage(done + 1);
    m_dialog.setValue(done);
    // Only once the dialog is up: before, a click would reach the window behind it.
    if (m_dialog.isVisible())
        QCoreApplication::processEvents();
    return !m_dialog.wasCanceled();
}

} // namespace nibruler
