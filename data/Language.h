#pragma once

#include <string>

// The languages the game knows, by the number stored in ClientLanguage. Only English, French and
// German have texts.
enum class Language {
    English = 1,
    Portugal = 2,
    Spanish = 3,
    Vietnamese = 4,
    Indonesia = 5,
    Indian = 6,
    Malaysian = 7,
    French = 8,
    Thai = 9,
    Filipino = 10,
    Osmanli = 11,
    Polish = 12,
    Japanese = 13,
    Korean = 14,
    SimplifiedChinese = 15,
    TraditionalChinese = 16,
    Russian = 17,
    German = 18,
};

// The member's name; the number for a value that names none.
std::string LanguageName(Language language);
