#pragma once
#include <QString>
#include <optional>

// The label words of an imported IL text: interrupt programs ("I" and a number) and subroutines or jump
// targets ("P" and a number).

// The program unit an interrupt label names, with the parameter of a timer or counter interrupt.
struct InterruptLabel {
    QString Label;
    std::optional<int> Parameter; // set only by labels from I600 to I899
};

// Maps an interrupt label word: the fixed input interrupts (I001 gives I0), the timer and counter interrupts
// I6xx to I8xx (I16 to I18, parameter xx), and any other number as "I%d" of `counter`, which then grows by
// one. Nothing for a word that is no interrupt label.
std::optional<InterruptLabel> MapInterruptLabel(const QString& word, int& counter);

// "P" alone, or followed by a decimal number that ends the word.
bool IsSubroutineLabel(const QString& word);
