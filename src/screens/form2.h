#pragma once

#include <QWidget>

class QLineEdit;

namespace nibruler {

class Program;

// The layout screen: paper, margins, nib, preview, print and finish.
class Form2 : public QWidget
{
public:
    explicit Form2(Program &program);

    // Lengths in the current unit.
    QLineEdit *Text3;  // paper height, sheet held in portrait
    QLineEdit *Text4;  // paper width, sheet held in portrait
    QLineEdit *Text7;  // nib width
    QLineEdit *Text12; // top margin
    QLineEdit *Text13; // left margin
    QLineEdit *Text18; // length of the horizontal guide lines
    QLineEdit *Text2;  // horizontal spacing of the inclined lines
    QLineEdit *Text21; // top dead space, portrait
    QLineEdit *Text22; // left dead space, portrait
    QLineEdit *Text6;  // left dead space, landscape
    QLineEdit *Text8;  // top dead space, landscape
    QLineEdit *Text1;  // number of copies
    QLineEdit *Text15; // wanted number of line sets
    QLineEdit *Text5;  // caption printed at the bottom of the page

private:
    void load();

    Program &m_program;
};

} // namespace nibruler
