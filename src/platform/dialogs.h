#pragma once

#include <QColor>
#include <optional>

class QWidget;

namespace nibruler {

// The program's modal dialogs, so that tests can answer them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // The colour picked, or nothing when the user cancels.
    virtual std::optional<QColor> pickColour(QWidget *parent, const QColor &initial) = 0;
};

class QtDialogs : public Dialogs
{
public:
    std::optional<QColor> pickColour(QWidget *parent, const QColor &initial) override;
};

// Answers given in advance, for tests: each question takes the next answer; a missing answer is a
// cancel.
class ScriptedDialogs : public Dialogs
{
public:
    void setNextColour(const QColor &colour) { m_nextColour = colour; }
    void setNextCancel() { m_nextColour.reset(); }
    std::optional<QColor> pickColour(QWidget *parent, const QColor &initial) override;
    int questions() const { return m_questions; }

private:
    std::optional<QColor> m_nextColour;
    int m_questions = 0;
};

} // namespace nibruler
