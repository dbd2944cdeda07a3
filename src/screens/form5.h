// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace nibruler {

// The backdrop: a window over the whole screen in the screen background colour, behind every other
// screen for the whole run.
class Form5 : public QWidget
{
    Q_OBJECT

public:
    Form5();

    // Shows the backdrop; the first showing sizes it to the screen.
    void showBackdrop();

Q_SIGNALS:
    void closeRequested();

protected:
    // Closed by its frame (Alt+F4), the program ends as Exit ends it: the screens in front of it go too.
    void closeEvent(QCloseEvent *event) override;

private:
    void prepare();

    bool m_prepared = false;
};

} // namespace nibruler
