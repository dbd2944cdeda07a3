// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/controls.h"

#include "render/colours.h"
#include "render/imagesurface.h"
#include "screens/twips.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace nibruler {

namespace {

// The contrast of two colours, 1 (none) to 21 (black on white), as accessibility guidelines reckon it.
double contrastOf(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black or white, whichever stands out more on the colour: at least 4.5:1 on any.
QColor inkOn(const QColor &colour)
{
    return contrastOf(Qt::black, colour) >= contrastOf(Qt::white, colour) ? QColor(Qt::black)
                                                                          : QColor(Qt::white);
}

// The text colour where it stands out from the background, else black or white.
QColor outlineOn(const QColor &text, const QColor &background)
{
    return contrastOf(text, background) >= 3 ? text : inkOn(background);
}

// The application's style, with an outline round each option's and check box's indicator in a colour
// that stands out from the screen behind it: the style's own outline is a shade of that screen colour,
// and its fill the desktop's, which vanish on some screen colours and in dark desktop themes.
class IndicatorStyle : public QProxyStyle
{
public:
    IndicatorStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorRadioButton && element != PE_IndicatorCheckBox)
            return;
        const QPalette &colours = option->palette;
        QColor outline = outlineOn(colours.color(QPalette::WindowText), colours.color(QPalette::Window));
        if (!(option->state & State_Enabled))
            outline.setAlpha(90);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(outline, 1.5));
        const QRectF area = QRectF(option->rect).adjusted(0.75, 0.75, -0.75, -0.75);
        if (element == PE_IndicatorRadioButton)
            painter->drawEllipse(area);
        else
            painter->drawRoundedRect(area, 1, 1);
        painter->restore();
    }
};

// One serves every option and check box, made once the application's style is set.
void outlineIndicators(QWidget *widget)
{
    if (!qobject_cast<QRadioButton *>(widget) && !qobject_cast<QCheckBox *>(widget))
        return;
    static QPointer<QStyle> style;
    if (!style) {
        style = new IndicatorStyle;
        style->setParent(qApp);
    }
    if (widget->style() != style)
        widget->setStyle(style);
}

} // namespace

void setBackColor(QWidget *widget, const QColor &colour)
{
    outlineIndicators(widget);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A QLabel left to itself guesses the format, and would read text that looks like markup as rich
// text.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void nameControls(std::initializer_list<std::pair<QObject *, const char *>> controls)
{
    for (auto [control, name] : controls)
        control->setObjectName(QString::fromLatin1(name));
}

// Goes through click() so that the handlers run as they do for the user. An option already chosen
// is left alone, so its handlers do not run again.
void chooseOption(QAbstractButton *option)
{
    if (!option->isChecked())
        option->click();
}

QLabel *newLabel(QWidget *parent, const QString &text, double left, double top, double width, double height)
{
    QLabel *label = plainLabel(text, parent);
    setTwipsGeometry(label, left, top, width, height);
    return label;
}

TextBox *newTextBox(QWidget *parent, const char *name, double left, double top, double width, double height)
{
    auto *box = new TextBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(box, left, top, width, height);
    return box;
}

// The icon comes from the parent's style, so the parent must not be null; the button is square,
// size twips each way.
QToolButton *newPictureButton(QWidget *parent, QStyle::StandardPixmap icon, double left, double top,
                              const QString &tooltip, double size)
{
    auto *button = new PictureButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tooltip);
    setTwipsGeometry(button, left, top, size, size);
    return button;
}

namespace {

// The caption sits on the top border, so the first control inside clears it; the border is drawn in the
// text colour, which the colour procedures keep apart from the background.
class Frame : public QGroupBox
{
public:
    Frame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // The colour group is chosen by hand, so a disabled frame shows the dimmed colour that
        // dimWhenDisabled stored.
        const QColor text =
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        // The top border runs through the middle of the caption: with a text height of 14 it lies
        // at y = 7. Without a caption it lies at the very top.
        const int top = title().isEmpty() ? 0 : metrics.height() / 2;
        painter.setPen(QPen(text, 1));
        // A one-pixel outline covers one pixel more than the rectangle's size, hence the 1 taken
        // off each way to keep the right and bottom edges inside.
        painter.drawRect(QRect(0, top, width() - 1, height() - top - 1));
        if (title().isEmpty())
            return;
        // Starts 6 pixels in and is 6 wider than the text, which leaves 3 pixels clear on either
        // side once centred. Filling it wipes out the border behind the caption, so it has to come
        // after the border and before the text.
        const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 6, metrics.height());
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
    }
};

} // namespace

QGroupBox *newFrame(QWidget *parent, const QString &caption, double left, double top, double width,
                    double height)
{
    auto *frame = new Frame(caption, parent);
    setTwipsGeometry(frame, left, top, width, height);
    return frame;
}

// Links neighbours in pairs: for a, b, c it sets b after a, then c after b. The controls must
// share one window, as Qt's tab order requires.
void chainTabOrder(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

QFont screenFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    return font;
}

QFont bold(QFont font, double scale)
{
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

// The screen owns the shortcut and is also the context of the connection, so the action cannot run
// once the screen is gone.
void actOnKey(QWidget *screen, const QKeySequence &key, std::function<void()> action)
{
    auto *shortcut = new QShortcut(key, screen);
    QObject::connect(shortcut, &QShortcut::activated, screen, std::move(action));
}

// The button is held as a plain pointer, so it must live as long as the screen's shortcut. A
// disabled button, or one hidden within its window, ignores the key.
void pressOnKey(QWidget *screen, const QKeySequence &key, QAbstractButton *button)
{
    actOnKey(screen, key, [button] {
        if (!button->isEnabled() || !button->isVisibleTo(button->window()))
            return;
        // The focus moves first, so that a text box being edited commits its value before the
        // button acts on it.
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    });
}

namespace {

// A ring two pixels wide, a pixel clear of the control it marks, in black or white, whichever stands
// out on the background round the control. It lies on top of the window's controls and lets clicks through.
class FocusRing : public QWidget
{
public:
    explicit FocusRing(QWidget *window) : QWidget(window)
    {
        // moveFocusRing finds the ring again by this name, so the two must stay the same.
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    void follow(const QWidget *control)
    {
        m_control = control;
        // The control may sit inside a frame, so its corner is mapped to the window, in whose
        // coordinates the ring is placed.
        const QRect area(control->mapTo(parentWidget(), QPoint(0, 0)), control->size());
        // Three pixels on each side: two for the ring and one clear. A control of 100 by 20 at
        // (10, 10) gets a ring of 106 by 26 at (7, 7).
        setGeometry(area.adjusted(-3, -3, 3, 3));
        raise();
        show();
        // Repaints even if the geometry is unchanged, since the background round the control may
        // differ.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The colour round the control is its own parent's, which may be a frame of another colour.
        const QWidget *under =
            m_control && m_control->parentWidget() ? m_control->parentWidget() : parentWidget();
        const QColor background = under->palette().color(QPalette::Window);
        painter.setPen(QPen(qGray(background.rgb()) < 128 ? Qt::white : Qt::black, 2));
        // A pen two pixels wide reaches one pixel to either side of its line, so the line is set
        // in by one to stay within the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // A new window colour reaches the ring as a palette change, and may turn it from black to
    // white or back.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            update();
        QWidget::changeEvent(event);
    }

private:
    // Becomes null when the control is destroyed; painting then takes the window's own background.
    QPointer<const QWidget> m_control;
};

void moveFocusRing(QWidget *control)
{
    QWidget *window = control ? control->window() : nullptr;
    // Qt's own dialogs and popups mark their focus themselves.
    if (!window || window == control || qobject_cast<QDialog *>(window) || window->windowType() == Qt::Popup)
        return;
    // Found by its name: without a meta object of its own, a search by type would take any widget.
    auto *ring = static_cast<FocusRing *>(
        window->findChild<QWidget *>(QStringLiteral("focusRing"), Qt::FindDirectChildrenOnly));
    // One ring per window, made at the first focus and owned by the window from then on.
    if (!ring)
        ring = new FocusRing(window);
    ring->follow(control);
}

} // namespace

// Needs the application object to exist. The property set on it makes a second call do nothing, so
// the signal is connected once.
void markKeyboardFocus()
{
    const char *installed = "nibrulerMarksFocus";
    if (!qApp || qApp->property(installed).toBool())
        return;
    qApp->setProperty(installed, true);
    // The ring moves once the focus change is over: the focus often moves while a window is being shown.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        QMetaObject::invokeMethod(
            qApp,
            [control = QPointer<QWidget>(now)] {
                // By now the control may be destroyed, which the QPointer shows, or the focus may
                // have moved on, in which case a later call places the ring. When the focus goes
                // to no widget, the ring stays where it was.
                if (control && control->hasFocus())
                    moveFocusRing(control);
            },
            Qt::QueuedConnection);
    });
}

namespace {

constexpr const char *kRole = "nibrulerRole";
constexpr const char *kQuestion = "nibrulerQuestion";

// A colour swatch, or a picture that takes the focus (the page preview): a button to a screen reader,
// pressed as a click presses it.
class PressableInterface : public QAccessibleWidget
{
public:
    explicit PressableInterface(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QAccessible::Role role() const override
    {
        return widget()->focusPolicy() == Qt::NoFocus ? QAccessible::Graphic : QAccessible::Button;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (role() == QAccessible::Button && widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action != pressAction() || !actionNames().contains(action)) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // As a click does: the focus first, so the box being edited is committed; the press itself
        // later, as a dialog it opens must not hold up the screen reader's call.
        widget()->setFocus(Qt::OtherFocusReason);
        QMetaObject::invokeMethod(widget(), "clicked", Qt::QueuedConnection);
    }
};

// An option of a screen: Qt's own radio button, with the group's question as its label where it has one.
class OptionInterface : public QAccessibleWidget
{
public:
    explicit OptionInterface(QRadioButton *option) : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return option()->text().remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if ((action == toggleAction() || action == pressAction()) && widget()->isEnabled())
            QMetaObject::invokeMethod(option(), &QAbstractButton::click, Qt::QueuedConnection);
        else
            QAccessibleWidget::doAction(action);
    }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label) {
            if (auto *question = option()->property(kQuestion).value<QObject *>())
                found.append({QAccessible::queryAccessibleInterface(question), QAccessible::Label});
        }
        return found;
    }

private:
    QRadioButton *option() const { return static_cast<QRadioButton *>(widget()); }
};

// A window of this program (a window, or a dialog, with its name or its title), or a control given a
// role of its own.
class RoleInterface : public QAccessibleWidget
{
public:
    explicit RoleInterface(QWidget *widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override
    {
        const QVariant role = widget()->property(kRole);
        if (role.isValid())
            return QAccessible::Role(role.toInt());
        if (!widget()->isWindow())
            return QAccessible::Client;
        return qobject_cast<const QDialog *>(widget()) ? QAccessible::Dialog : QAccessible::Window;
    }
};

bool ownClass(const QObject *object)
{
    return qstrncmp(object->metaObject()->className(), "nibruler::", 10) == 0;
}

// Consulted before Qt's own, as the one installed last; the roles are read when asked, since an interface
// may be made while its widget is still being built.
QAccessibleInterface *accessibleInterface(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (qobject_cast<Swatch *>(widget) || qobject_cast<PictureBox *>(widget))
        return new PressableInterface(widget);
    if (auto *option = qobject_cast<QRadioButton *>(widget); option && ownClass(option->window()))
        return new OptionInterface(option);
    if (widget->property(kRole).isValid())
        return new RoleInterface(widget);
    // A window of a class of its own, or a plain one: Qt's dialogs and message boxes have theirs, and
    // popups keep Qt's.
    const bool window = widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog;
    if (window && (ownClass(widget) || className == QLatin1String("QWidget")))
        return new RoleInterface(widget);
    return nullptr;
}

void installAccessibleInterfaces()
{
    static bool installed = false;
    // After the application's own factory, so that this one is asked first.
    if (installed || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    installed = true;
    QAccessible::installFactory(accessibleInterface);
}

// Keeps only the chosen option of a group in the Tab order. Qt gives it to the focused option when one
// takes the focus; once the focus leaves the group, it goes back to the chosen one.
class OptionGroup : public QObject
{
public:
    explicit OptionGroup(const QList<QRadioButton *> &options)
        : QObject(options.constFirst()), m_options(options.cbegin(), options.cend())
    {
        for (QRadioButton *option : options) {
            option->installEventFilter(this);
            connect(option, &QAbstractButton::toggled, this, &OptionGroup::follow);
        }
        follow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void follow()
    {
        QRadioButton *chosen = nullptr;
        for (QRadioButton *option : m_options) {
            if (option && option->isChecked())
                chosen = option;
        }
        if (!chosen)
            chosen = m_options.constFirst();
        for (QRadioButton *option : m_options) {
            if (!option)
                continue;
            const Qt::FocusPolicy policy = option->focusPolicy();
            option->setFocusPolicy(option == chosen ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                    : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }

    QList<QPointer<QRadioButton>> m_options;
};

} // namespace

void nameForScreenReaders(QWidget *control, const QString &name, QLabel *label)
{
    installAccessibleInterfaces();
    control->setAccessibleName(name);
    if (label)
        label->setBuddy(control);
}

QString spokenText(const QLabel *label)
{
    return label->text().simplified();
}

void announceAsWindow(QWidget *window, const QString &name)
{
    installAccessibleInterfaces();
    window->setProperty(kRole, int(QAccessible::Window));
    if (!name.isEmpty())
        window->setAccessibleName(name);
}

void setAccessibleRole(QWidget *control, QAccessible::Role role)
{
    installAccessibleInterfaces();
    control->setProperty(kRole, int(role));
}

void announceAsDialog(QWidget *window)
{
    installAccessibleInterfaces();
    window->setProperty(kRole, int(QAccessible::Dialog));
}

void groupOptions(const QList<QRadioButton *> &options, QLabel *question)
{
    installAccessibleInterfaces();
    new OptionGroup(options);
    if (!question)
        return;
    for (QRadioButton *option : options) {
        option->setProperty(kQuestion, QVariant::fromValue<QObject *>(question));
        QObject::connect(question, &QObject::destroyed, option,
                         [option] { option->setProperty(kQuestion, QVariant()); });
    }
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The frame takes in the title bar where it is known, and move() places the frame's corner
        // too. On a free area of 1920 by 1040, a frame of 800 by 600 lands at (560, 220).
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void dimWhenDisabled(QWidget *widget, QColor text)
{
    // About a third of full strength (90 of 255), so the background shows through; the colour is a
    // copy, so the caller's stays whole.
    text.setAlpha(90);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, text);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, text);
    // The face of a push button is in the text colour and has to fade as well. Radio buttons and
    // check boxes are QAbstractButtons too, but their Button role holds the background.
    if (qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QRadioButton *>(widget) &&
        !qobject_cast<QCheckBox *>(widget))
        palette.setColor(QPalette::Disabled, QPalette::Button, text);
    widget->setPalette(palette);
}

void setButtonFace(QWidget *button, const QColor &face)
{
    setBackColor(button, face);
    // Read again after setBackColor: a palette fetched earlier would put the old face back.
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, qGray(face.rgb()) < 128 ? Qt::white : Qt::black);
    button->setPalette(palette);
}

void setListBackColor(QWidget *list, const QColor &screen)
{
    QPalette palette = list->palette();
    palette.setColor(QPalette::Window, screen);
    const QColor field = palette.color(QPalette::Base);
    palette.setColor(QPalette::Button, field);
    palette.setColor(QPalette::ButtonText, inkOn(field));
    list->setPalette(palette);
}

void setForeColor(QWidget *widget, const QColor &colour)
{
    outlineIndicators(widget);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// A commit that shows a message must not start a second one when the message takes the focus.
static bool s_committing = false;

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    // Whatever changes the text after a commit on Enter, the user or the program, is committed on leaving.
    connect(this, &QLineEdit::textChanged, this, [this] { m_committedOnEnter = false; });
}

// The guard is shared by all text boxes: while one is committing, another that loses the focus
// gets false and signals nothing. The handlers must run directly within the signal to be covered
// by it.
bool TextBox::commit()
{
    if (s_committing)
        return false;
    s_committing = true;
    Q_EMIT lostFocus();
    s_committing = false;
    return true;
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Switching to another window or opening a popup is not leaving the box, so the edit stays
    // open.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
        s_committing)
        return;
    // Skips one commit only. After 5, Enter, Tab the value is committed once, on Enter; after 5,
    // Enter, 6, Tab the change has cleared the flag, and the 6 is committed on leaving.
    if (std::exchange(m_committedOnEnter, false))
        return;
    commit();
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The flag is set after the commit because a handler that rewrites the text clears it
        // through textChanged.
        if (commit())
            m_committedOnEnter = true;
        event->accept();
    }
}

PictureButton::PictureButton(QWidget *parent) : QToolButton(parent)
{
    // A tool button does not take the focus on a click by default; with this it does, so the box
    // being edited is committed before the button acts.
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    // Ignoring repeats makes a held Enter click once; other keys, Space among them, keep the tool
    // button's own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

Swatch::Swatch(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Clicking a swatch takes the focus like any control, so the box being edited is committed first;
    // Tab reaches it too.
    setFocusPolicy(Qt::StrongFocus);
    installAccessibleInterfaces();
}

void Swatch::setBackColor(qint32 value)
{
    if (m_backColor == value)
        return;
    m_backColor = value;
    update();
    Q_EMIT backColorChanged(value);
}

// The border is two rings: the outer one stands out from the screen round the swatch, the inner one from
// the swatch's own colour, so a swatch shows whatever the two colours are.
void Swatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor colour = colourFromValue(m_backColor);
    const QWidget *behind = parentWidget() ? parentWidget() : this;
    painter.fillRect(rect(), colour);
    painter.setPen(QPen(inkOn(behind->palette().color(QPalette::Window)), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(QPen(inkOn(colour), 1));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void Swatch::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the swatch cancels the click, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}

void Swatch::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        Q_EMIT clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

LineControl::LineControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::setBorderColor(const QColor &colour)
{
    m_borderColor = colour;
    update();
}

void LineControl::setBorderWidth(int width)
{
    // Zero or less becomes 1.
    m_borderWidth = std::max(1, width);
    update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_borderColor, m_borderWidth, Qt::SolidLine, Qt::FlatCap));
    // The line runs along half the height, so the widget must be at least as tall as the border is
    // wide or the line is cut off.
    const double middle = height() / 2.0;
    painter.drawLine(QPointF(0, middle), QPointF(width(), middle));
}

ShapeControl::ShapeControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::setBorderColor(const QColor &colour)
{
    m_borderColor = colour;
    update();
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_borderColor, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent),
      m_surface(std::make_unique<ImageSurface>(QSizeF(kTwipsPerPixel, kTwipsPerPixel), devicePixelRatioF()))
{
    installAccessibleInterfaces();
}

// Defined here, where ImageSurface is a complete type, as the unique_ptr needs to delete it.
PictureBox::~PictureBox() = default;

// Replaces the surface: the old drawing is lost, pointers to the old surface dangle, and settings
// such as DrawWidth return to their defaults.
void PictureBox::setTwipsSize(double width, double height)
{
    const QSizeF size(std::max(kTwipsPerPixel, width), std::max(kTwipsPerPixel, height));
    m_surface = std::make_unique<ImageSurface>(size, devicePixelRatioF());
    // Set before Cls, which clears to this colour.
    m_surface->BackColor = palette().color(QPalette::Base);
    m_surface->Cls();
    resize(pixels(size.width()), pixels(size.height()));
    update();
}

void PictureBox::setBackColor(const QColor &colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
    // Only recorded for the next Cls; the picture already drawn is not redone here.
    m_surface->BackColor = colour;
}

void PictureBox::followDevicePixelRatio()
{
    if (m_surface->devicePixelRatio() == devicePixelRatioF())
        return;
    m_surface->setDevicePixelRatio(devicePixelRatioF());
    m_surface->Cls();
    Q_EMIT devicePixelRatioChanged();
}

bool PictureBox::event(QEvent *event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        followDevicePixelRatio();
    return QWidget::event(event);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    // A scale change that came without a screen change is caught here.
    followDevicePixelRatio();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_surface->image());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace nibruler
