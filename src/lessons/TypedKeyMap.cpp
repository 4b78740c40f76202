/*
 * Turns a table of lessons and the characters each introduces into a flat list of (character,
 * lesson) pairs, one per character, in table order. The list is built once, on first use.
 * LessonForTypedCharacter scans it from the start and returns the first exact match.
 */
#include "TypedKeyMap.h"

#include <array>

namespace {

struct Entry {
    int lesson;
    const char16_t *characters;
};

// clang-format off
constexpr std::array<Entry, 61> Entries{{
    {1, u"asdfl"}, {2, u"g"}, {3, u"h"}, {4, u"i"}, {5, u"o"}, {6, u"e"}, {7, u"p"}, {8, u"r"},
    {9, u"t"}, {10, u"u"}, {11, u"n"}, {12, u"c"}, {13, u"m"}, {14, u"z"}, {15, u"q"},
    {16, u"v"}, {17, u"b"}, {18, u"ò"}, {19, u"à"}, {20, u"ù"}, {21, u"è"}, {22, u"ì"},
    {23, u","}, {24, u"."}, {25, u"'"},
    {26, u"QERTASDFGZCV"},
    {27, u"UIOPéHLBNM;:?"},
    {28, u"®"}, {29, u"7"}, {30, u"8"}, {31, u"9"}, {32, u"0"}, {33, u"/"}, {34, u"()"},
    {35, u"="}, {36, u"6"}, {37, u"5"}, {38, u"4"}, {39, u"3"}, {40, u"2"}, {41, u"1"},
    {42, u"\""}, {43, u"!"}, {44, u"+"}, {45, u"-"}, {46, u"jJ"}, {47, u"kK"}, {48, u"wW"},
    {49, u"xX"}, {50, u"yY"}, {51, u"&"}, {52, u"%"}, {53, u"><"}, {54, u"*"}, {55, u"@"},
    {56, u"#"}, {57, u"$"}, {58, u"£"}, {59, u"\\"}, {60, u"_"}, {61, u"[]"},
}};
// clang-format on

std::vector<std::pair<QChar, int>> build()
{
    std::vector<std::pair<QChar, int>> map;
    for (const Entry &e : Entries)
        for (const char16_t *c = e.characters; *c; ++c)
            map.emplace_back(QChar(*c), e.lesson);
    return map;
}

} // namespace

namespace lessons {

const std::vector<std::pair<QChar, int>> &TypedKeyMap()
{
    // The list is a function-local static, so build() runs only on the first call.
    static const std::vector<std::pair<QChar, int>> map = build();
    return map;
}

int LessonForTypedCharacter(QChar typed)
{
    // The scan is linear and the first pair in table order wins; 0 means no pair matched.
    for (const auto &[c, lesson] : TypedKeyMap())
        if (c == typed)
            return lesson;
    return 0;
}

} // namespace lessons
