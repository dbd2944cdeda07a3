// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class QAbstractButton;
class QKeySequence;
class QLabel;
class QRadioButton;

namespace nibruler {

class ImageSurface;
class TextBox;

// Places a window in the middle of the screen.
void centreOnScreen(QWidget *window);

// A label that shows its text as it stands: a text from outside (a printer's name) may look like markup.
QLabel *plainLabel(const QString &text, QWidget *parent);

// Gives each control its name, the one the screen's design gives it, by which tests find it.
void nameControls(std::initializer_list<std::pair<QObject *, const char *>> controls);

// One row of a screen's table that binds fields to its controls: the only place where a field meets
// the control's name. Tables list one row per field, in field order (inFieldOrder in model/fields.h).
template <typename Field, typename Screen, typename Control> struct FieldBinding
{
    Field field;
    Control *Screen::*control;
};

template <typename Screen, typename Binding, std::size_t N>
auto boundControl(const Screen &screen, const std::array<Binding, N> &table, decltype(Binding::field) field)
{
    return screen.*table[std::size_t(field)].control;
}

// Chooses an option as a click would, so that its own handling runs; a chosen one is left alone.
void chooseOption(QAbstractButton *option);

// Controls placed in twips on their screen. Picture buttons take the focus when clicked, so that the
// box being edited is committed before the button acts.
QLabel *newLabel(QWidget *parent, const QString &text, double left, double top, double width,
                 double height = 255);
TextBox *newTextBox(QWidget *parent, const char *name, double left, double top, double width,
                    double height = 285);
QToolButton *newPictureButton(QWidget *parent, QStyle::StandardPixmap icon, double left, double top,
                              const QString &tooltip = QString(), double size = 330);
// A frame with its caption set into its top border, the border in the frame's text colour.
QGroupBox *newFrame(QWidget *parent, const QString &caption, double left, double top, double width,
                    double height);

// The order in which Tab visits the given controls.
void chainTabOrder(std::initializer_list<QWidget *> controls);

// The font of every screen's controls.
QFont screenFont();
// A font in bold, its size scaled: a screen's headings and frame captions.
QFont bold(QFont font, double scale = 1.0);

// A key of a screen that acts as one of its buttons: the button takes the focus first, as a click
// gives it, so the box being edited is committed before the button acts.
void pressOnKey(QWidget *screen, const QKeySequence &key, QAbstractButton *button);
// A key of a screen that runs an action of its own.
void actOnKey(QWidget *screen, const QKeySequence &key, std::function<void()> action);

// What a screen reader says of a control: its name, and the label beside it as its buddy (Qt reports a
// buddy as the control's label where the two share a parent).
void nameForScreenReaders(QWidget *control, const QString &name, QLabel *label = nullptr);
// The words a label shows, as a screen reader should say them.
QString spokenText(const QLabel *label);
// A screen's window as a screen reader announces it: a window, or a dialog where it asks for one thing.
void announceAsWindow(QWidget *window, const QString &name = QString());
void announceAsDialog(QWidget *window);
// A control of a kind Qt does not know, by the role a screen reader should give it; set before anything
// else of the control, as a screen reader may ask as soon as it exists.
void setAccessibleRole(QWidget *control, QAccessible::Role role);
// The options of one exclusive group, as in Qt's dialogs: Tab reaches only the chosen one (the first
// while none is), the arrow keys move within the group. A question, where given, labels every option.
void groupOptions(const QList<QRadioButton *> &options, QLabel *question = nullptr);

// Marks the control that has the keyboard focus with a ring that stands out on any screen colour.
// One serves the whole program.
void markKeyboardFocus();

// BackColor and ForeColor of a control, as the colour procedures set them.
void setBackColor(QWidget *widget, const QColor &colour);
void setForeColor(QWidget *widget, const QColor &colour);
// A button's face colour, with its caption in black or white, whichever reads better on it.
void setButtonFace(QWidget *button, const QColor &face);

// A list box on a screen of the given colour: its arrow button in the colour of its text field, the
// arrow in black or white, whichever stands out on it, so that neither vanishes on the screen's colour
// or in a dark desktop theme.
void setListBackColor(QWidget *list, const QColor &screen);

// A control that is not available keeps a faint form of the text colour, so it reads as such in any
// colour scheme.
void dimWhenDisabled(QWidget *widget, QColor text);

// A text box whose value is committed when it loses the focus to another control of the program (not
// when the window loses activation or a popup opens), or on Enter. A box committed on Enter is not
// committed again when it is left, unless its text has changed since.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);

Q_SIGNALS:
    // The commit: on leaving the box, or on Enter.
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool commit();

    bool m_committedOnEnter = false;
};

// A picture button: pressed by a click, by Space and by Enter.
class PictureButton : public QToolButton
{
public:
    explicit PictureButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A colour box that holds a colour value (0x00BBGGRR or a system colour) as its BackColor. It is
// clicked with the mouse, or with Space or Enter once Tab has brought the focus to it.
class Swatch : public QFrame
{
    Q_OBJECT

public:
    explicit Swatch(QWidget *parent = nullptr);

    qint32 backColor() const { return m_backColor; }
    void setBackColor(qint32 value);

Q_SIGNALS:
    void clicked();
    // Its colour set anew.
    void backColorChanged(qint32 value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qint32 m_backColor = 0xFFFFFF;
};

// A horizontal line across the middle of its rectangle, in its BorderColor and BorderWidth.
class LineControl : public QWidget
{
public:
    explicit LineControl(QWidget *parent = nullptr);
    void setBorderColor(const QColor &colour);
    void setBorderWidth(int width);
    int borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_borderColor = Qt::black;
    int m_borderWidth = 1;
};

// A rectangular outline in its BorderColor.
class ShapeControl : public QWidget
{
public:
    explicit ShapeControl(QWidget *parent = nullptr);
    void setBorderColor(const QColor &colour);
    QColor borderColor() const { return m_borderColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_borderColor = Qt::black;
};

// A picture box: a persistent picture in twips that the program draws on and the screen repaints.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);
    ~PictureBox() override;

    ImageSurface &surface() { return *m_surface; }
    // Sets the size in twips; the picture is cleared to the background colour.
    void setTwipsSize(double width, double height);
    void setBackColor(const QColor &colour);

Q_SIGNALS:
    void clicked();
    // The window's device pixel ratio changed: the picture was cleared at the new ratio, to be drawn
    // again by its owner.
    void devicePixelRatioChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void followDevicePixelRatio();

    std::unique_ptr<ImageSurface> m_surface;
};

} // namespace nibruler
