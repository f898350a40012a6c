// Which of the router's providers a PROVIDER typed on kolvanectl's command
// line names: pp numbers, names in the forms people type them, and names
// longer than the router's provider table keeps.

#include <provider_table.h>

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <ostream>
#include <vector>

namespace kolvane {
namespace {

// Names as the listing leaves them: at most 39 Shift JIS bytes, cut on a
// character boundary (tests/data/README.md gives the cuts of the two long
// ones, from shift-jis-names.txt and half-width-names.txt).
QList<ProviderRow> routerRows() {
    const struct {
        int pp;
        const char* name;
    } rows[] = {
        {1, "ｱｲｳ"}, // half-width katakana, one byte each
        {2, "ソラ通信"},
        {3, "HalfWidth_ISDN64_AccessPoint_Osaka_No2ｶ"}, // of ...No2ｶ新, 41 bytes
        {4, "SoraTsushin_ISDN64_AccessPoint_Tokyo新"},  // of ...Tokyo新宿第二, 44 bytes
        {5, "ABC"},
        {6, "ＤＥＦ"}, // full-width Latin in the router
        {7, "XYZ"},
        {8, "3"},      // a name that looks like a number
        {9, "ＸＹＺ"}, // the same as pp 7 after NFKC
    };
    QList<ProviderRow> list;
    for (const auto& row : rows) {
        list.append({row.pp, QString::fromUtf8(row.name), true, true, false});
    }
    return list;
}

struct MatchCase {
    const char* what;
    const char* wanted;
    std::vector<int> pps;
};

std::ostream& operator<<(std::ostream& os, const MatchCase& c) {
    return os << c.what;
}

class ProviderMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ProviderMatch, FindsTheRowsNamed) {
    const QList<ProviderRow> rows = routerRows();
    std::vector<int> found;
    for (const qsizetype row : matchingRows(rows, QString::fromUtf8(GetParam().wanted))) {
        found.push_back(rows[row].pp);
    }
    EXPECT_EQ(found, GetParam().pps) << "PROVIDER '" << GetParam().wanted << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProviderMatch,
    ::testing::Values(
        // Plain ASCII digits are a pp number, whatever the names say.
        MatchCase{"digits_are_a_pp_number", "3", {3}}, MatchCase{"digits_of_no_pp", "99", {}},
        MatchCase{"digits_too_big_for_a_number", "99999999999999999999", {}},
        // Anything else is a name.
        MatchCase{"a_sign_makes_a_name", "+3", {}}, MatchCase{"a_space_makes_a_name", " 3", {}},
        MatchCase{"full_width_digit_is_the_name_3", "３", {8}},
        // NFKC on both sides, either way round.
        MatchCase{"full_width_kana_finds_half_width", "アイウ", {1}},
        MatchCase{"half_width_kana_as_listed", "ｱｲｳ", {1}},
        MatchCase{"full_width_latin_finds_ascii", "ＡＢＣ", {5}},
        MatchCase{"ascii_finds_full_width_latin", "DEF", {6}},
        MatchCase{"kanji_as_listed", "ソラ通信", {2}},
        // The whole name from the router's configuration, cut as the table cuts.
        MatchCase{
            "ascii_and_kanji_whole_name", "SoraTsushin_ISDN64_AccessPoint_Tokyo新宿第二", {4}},
        MatchCase{
            "ascii_and_kanji_cut_inside_a_kanji", "SoraTsushin_ISDN64_AccessPoint_Tokyo新宿", {4}},
        MatchCase{"ascii_and_kanji_as_listed", "SoraTsushin_ISDN64_AccessPoint_Tokyo新", {4}},
        // Cut as written, then NFKC: widened first, ｶ would not fit.
        MatchCase{"half_width_whole_name", "HalfWidth_ISDN64_AccessPoint_Osaka_No2ｶ新", {3}},
        MatchCase{"half_width_as_listed", "HalfWidth_ISDN64_AccessPoint_Osaka_No2ｶ", {3}},
        // A start of a name is not the name.
        MatchCase{"a_shorter_name", "SoraTsushin_ISDN64_AccessPoint_Tokyo", {}},
        MatchCase{"a_shorter_half_width_name", "HalfWidth_ISDN64_AccessPoint_Osaka_No2", {}},
        MatchCase{"a_longer_short_name", "ソラ通信2", {}}, MatchCase{"case_is_kept", "abc", {}},
        MatchCase{"unknown_name", "ヤマ通信", {}}, MatchCase{"empty", "", {}},
        // Two rows that are one name after NFKC: both, for the caller to refuse.
        MatchCase{"a_shared_name", "XYZ", {7, 9}},
        MatchCase{"a_shared_name_typed_full_width", "ＸＹＺ", {7, 9}}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace kolvane
