#pragma once

#include <QtGlobal>

namespace nibruler {

class Program;

// The screens' design colours: background red 0, green 255, blue 255; text red 0, green 0, blue 128.
inline constexpr qint32 kDesignBackgroundColour = 16776960;
inline constexpr qint32 kDesignTextColour = 8388608;

// Paint the opening screen and the backdrop in the given colour value.
void SetOpeningScreenBackground(Program &program, qint32 colour);
void SetOpeningScreenForeground(Program &program, qint32 colour);

// Paint the line-set screen in the given colour value; its drawing takes the swatches' colours itself.
void SetLineSetScreenBackground(Program &program, qint32 colour);
void SetLineSetScreenForeground(Program &program, qint32 colour);

// Paint the hands screen.
void SetHandsScreenBackground(Program &program, qint32 colour);
void SetHandsScreenForeground(Program &program, qint32 colour);

// Paint the layout screen.
void SetLayoutScreenBackground(Program &program, qint32 colour);
void SetLayoutScreenForeground(Program &program, qint32 colour);

// Paint the printer prompt and the dead-space test.
void SetPrinterDialogBackground(Program &program, qint32 colour);
void SetPrinterDialogForeground(Program &program, qint32 colour);
void SetDeadSpaceDialogBackground(Program &program, qint32 colour);
void SetDeadSpaceDialogForeground(Program &program, qint32 colour);

} // namespace nibruler
