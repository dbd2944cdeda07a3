#pragma once

#include <QWidget>

class QLineEdit;

namespace nibruler {

class Program;

// The line-set screen: the design of one line set in nib widths.
class form1 : public QWidget
{
public:
    explicit form1(Program &program);

    // Nib-count boxes, one per zone, in nib widths.
    QLineEdit *Text16; // third ascender
    QLineEdit *Text1;  // second ascender
    QLineEdit *Text2;  // first ascender
    QLineEdit *Text3;  // x-height
    QLineEdit *Text4;  // first descender
    QLineEdit *Text5;  // second descender
    QLineEdit *Text6;  // third descender
    QLineEdit *Text17; // space to the next line set
    QLineEdit *Text9;  // angle of the inclined lines, degrees from the horizontal
    // Line thicknesses in pixels.
    QLineEdit *Text14; // base line
    QLineEdit *Text19; // other horizontal lines
    QLineEdit *Text20; // inclined lines

private:
    void load();

    Program &m_program;
};

} // namespace nibruler
