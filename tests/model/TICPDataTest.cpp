#include "model/TICPData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace vaxito;

namespace {

TICPData Lijst(std::size_t n) {
    TICPData l;
    for (std::size_t i = 0; i < n; ++i) {
        IcpRegel& r = l.NieuweRegel();
        r.Naam = "K" + std::to_string(i + 1);
        r.Leveringen = static_cast<std::int32_t>(i + 1);
        r.InGebruik = i % 3 != 1;
    }
    return l;
}

std::vector<std::string> Namen(const TICPData& l) {
    std::vector<std::string> uit;
    for (const IcpRegel& r : l) uit.push_back(r.Naam.str());
    return uit;
}

std::string Bytes(const TICPData& l) {
    return std::string(reinterpret_cast<const char*>(l.begin()), l.Count() * sizeof(IcpRegel));
}

} // namespace

// A copy shares the lines until one side changes them; every changing operation gives the
// changing list lines of its own and leaves the other's bytes as they were. Small lists live on
// the heap, a list of 2000 lines (4 MB) in a block of its own.
TEST(TICPData, ChangingACopyNeverChangesTheOriginal) {
    const std::vector<std::pair<const char*, std::function<void(TICPData&)>>> wijzigingen = {
        {"Regel", [](TICPData& l) { l.Regel(2).Leveringen = -1; }},
        {"begin", [](TICPData& l) { l.begin()->Naam = "X"; }},
        {"NieuweRegel", [](TICPData& l) { l.NieuweRegel(); }},
        {"VoegKopieToe", [](TICPData& l) { l.VoegKopieToe(l.Regel(1)); }},
        {"Verwijder", [](TICPData& l) { l.Verwijder(1); }},
        {"VerwijderLaatste", [](TICPData& l) { l.VerwijderLaatste(); }},
        {"Opschonen", [](TICPData& l) { l.Opschonen(); }},
        {"Voeg", [](TICPData& l) { l.Voeg(3); }},
        {"Reserveer", [](TICPData& l) { l.Reserveer(l.Count() * 4); }},
        {"Herschik",
         [](TICPData& l) {
             std::vector<std::size_t> v;
             for (std::size_t i = l.Count(); i > 0; --i) v.push_back(i);
             l.Herschik(v);
         }},
        {"Leeg", [](TICPData& l) { l.Leeg(); }},
    };
    for (const std::size_t n : {std::size_t{5}, std::size_t{2000}}) {
        for (const auto& [naam, wijzig] : wijzigingen) {
            TICPData origineel = Lijst(n);
            const std::string voor = Bytes(origineel);
            TICPData kopie = origineel;
            EXPECT_TRUE(origineel.Gedeeld());
            EXPECT_EQ(std::as_const(kopie).begin(), std::as_const(origineel).begin()) << "shared";
            wijzig(kopie);
            EXPECT_EQ(Bytes(origineel), voor) << naam << " " << n;
            EXPECT_FALSE(origineel.Gedeeld()) << naam;
            // The other way round: the original changes, the copy stays.
            TICPData tweede = origineel;
            wijzig(origineel);
            EXPECT_EQ(Bytes(tweede), voor) << naam << " " << n;
        }
    }
}

TEST(TICPData, OperationsKeepOrderAndNumbers) {
    TICPData l = Lijst(6); // lines 2 and 5 not in use
    l.Opschonen();
    EXPECT_EQ(Namen(l), (std::vector<std::string>{"K1", "K3", "K4", "K6"}));
    EXPECT_EQ(l.Regel(4).RegelNr + 0, 4);
    l.Verwijder(2);
    EXPECT_EQ(Namen(l), (std::vector<std::string>{"K1", "K4", "K6"}));
    EXPECT_EQ(l.Regel(3).RegelNr + 0, 3);
    l.Verwijder(0); // outside: nothing happens
    l.Verwijder(4);
    EXPECT_EQ(l.Count(), 3u);
    l.Herschik({3, 1, 2});
    EXPECT_EQ(Namen(l), (std::vector<std::string>{"K6", "K1", "K4"}));
    l.OpschonenEnNieuw();
    EXPECT_EQ(l.Count(), 4u);
    EXPECT_EQ(l.Regel(4).RegelNr + 0, 3); // a new line is numbered with the count before it
    EXPECT_FALSE(l.Regel(4).InGebruik);
    EXPECT_EQ(l.AantalInGebruik(), 3u);
    EXPECT_THROW(l.Regel(0), std::out_of_range);
    EXPECT_THROW(l.Regel(5), std::out_of_range);
    EXPECT_THROW(std::as_const(l).Regel(5), std::out_of_range);
}

TEST(TICPData, WrongOrdersAreRefusedAndChangeNothing) {
    const std::vector<std::vector<std::size_t>> fout = {
        {1, 2}, {1, 2, 3, 4}, {1, 1, 2}, {0, 1, 2}, {1, 2, 4}};
    for (const auto& v : fout) {
        TICPData l = Lijst(3);
        const std::string voor = Bytes(l);
        EXPECT_THROW(l.Herschik(v), std::invalid_argument) << v.size();
        EXPECT_EQ(Bytes(l), voor);
    }
}

// Appending line by line across the size where a list gets a block of its own moves the lines
// along intact; a copy of one of its own lines is appended correctly while the list grows.
TEST(TICPData, GrowingKeepsEveryLine) {
    TICPData l;
    for (std::size_t i = 0; i < 3000; ++i) {
        IcpRegel& r = i % 2 ? l.NieuweRegel() : l.VoegKopieToe(i ? l.Regel(i) : *LegeIcpRegel());
        r.Leveringen = static_cast<std::int32_t>(i);
    }
    ASSERT_EQ(l.Count(), 3000u);
    for (std::size_t i = 1; i <= 3000; ++i) ASSERT_EQ(l.Regel(i).Leveringen + 0, int(i - 1));
    TICPData groot = l;
    groot.Reserveer(5000);
    EXPECT_EQ(Bytes(groot), Bytes(l));
}

// Lines placed in memory another object owns: filled in place, kept alive by the list and its
// copies, and moved to a block of the list's own when the list outgrows it.
TEST(TICPData, LinesInBorrowedMemory) {
    auto geheugen = std::make_shared<std::vector<IcpRegel>>(3);
    std::weak_ptr<std::vector<IcpRegel>> zwak = geheugen;
    TICPData l;
    l.GebruikGeheugen(geheugen->data(), 3, geheugen);
    geheugen.reset();
    for (int i = 0; i < 3; ++i) l.NieuweOngevuldeRegel() = *LegeIcpRegel();
    l.Regel(2).Naam = "in place";
    EXPECT_EQ(std::as_const(l).begin(), zwak.lock()->data());
    EXPECT_EQ(zwak.lock()->at(1).Naam.str(), "in place");
    TICPData kopie = l;
    l.NieuweRegel(); // outgrows it
    EXPECT_NE(std::as_const(l).begin(), zwak.lock()->data());
    EXPECT_EQ(l.Regel(2).Naam.str(), "in place");
    EXPECT_EQ(l.Count(), 4u);
    EXPECT_FALSE(zwak.expired()) << "the copy still reads it";
    kopie.Leeg();
    EXPECT_TRUE(zwak.expired());
}
