#include "screens/controls.h"

#include "render/colours.h"
#include "render/imagesurface.h"
#include "screens/twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QToolButton>

namespace nibruler {

void setBackColor(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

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

QToolButton *newPictureButton(QWidget *parent, QStyle::StandardPixmap icon, double left, double top,
                              const QString &tooltip, double size)
{
    auto *button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setToolTip(tooltip);
    setTwipsGeometry(button, left, top, size, size);
    return button;
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void dimWhenDisabled(QWidget *widget, QColor text)
{
    text.setAlpha(90);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, text);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, text);
    if (qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QRadioButton *>(widget) &&
        !qobject_cast<QCheckBox *>(widget))
        palette.setColor(QPalette::Disabled, QPalette::Button, text);
    widget->setPalette(palette);
}

void setButtonFace(QWidget *button, const QColor &face)
{
    setBackColor(button, face);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, qGray(face.rgb()) < 128 ? Qt::white : Qt::black);
    button->setPalette(palette);
}

void setForeColor(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// A commit that shows a message must not start a second one when the message takes the focus.
static bool s_committing = false;

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
        s_committing)
        return;
    s_committing = true;
    Q_EMIT lostFocus();
    s_committing = false;
}

Swatch::Swatch(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Clicking a swatch takes the focus like any control, so the box being edited is committed first;
    // Tab reaches it too.
    setFocusPolicy(Qt::StrongFocus);
}

void Swatch::setBackColor(qint32 value)
{
    m_backColor = value;
    update();
}

void Swatch::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), colourFromValue(m_backColor));
    }
    QFrame::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        focus.backgroundColor = colourFromValue(m_backColor);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void Swatch::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT clicked();
        break;
    default:
        QFrame::keyPressEvent(event);
    }
}

void Swatch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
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
    m_borderWidth = std::max(1, width);
    update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_borderColor, m_borderWidth, Qt::SolidLine, Qt::FlatCap));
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
{}

PictureBox::~PictureBox() = default;

void PictureBox::setTwipsSize(double width, double height)
{
    const QSizeF size(std::max(kTwipsPerPixel, width), std::max(kTwipsPerPixel, height));
    m_surface = std::make_unique<ImageSurface>(size, devicePixelRatioF());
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
    m_surface->BackColor = colour;
}

void PictureBox::paintEvent(QPaintEvent *)
{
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
