// Numbers written as text, '.' as the decimal point in every locale: the one
// place where the program turns a double into digits ({fmt}, whose own float
// formatting is the same on every platform the program is built for).
#pragma once

#include <string>

enum class NumberStyle {
    Fixed,       // printf's "%.<precision>f"
    Scientific,  // printf's "%.<precision>e"
    Shortest,    // the shortest text that reads back to the same double, in
                 // fixed or scientific notation, whichever is shorter (fixed
                 // on a tie), as std::to_chars(value) writes it
};

std::string NumberText(double value, NumberStyle style, int precision = 0);
