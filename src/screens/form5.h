// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace nibruler {

class Program;

// The backdrop: a window over the whole screen in the screen background colour, behind every other
// screen for the whole run.
class Form5 : public QWidget
{
public:
    explicit Form5(Program &program);

    // Shows the backdrop; the first showing sizes it to the screen and sets the unit flags.
    void showBackdrop();

protected:
    // Closed by its frame with no other screen left, the program ends as Exit ends it.
    void closeEvent(QCloseEvent *event) override;

private:
    void prepare();

    Program &m_program;
    bool m_prepared = false;
};

} // namespace nibruler
