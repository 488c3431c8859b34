#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalogue/Flute.h"
#include "catalogue/NamingConventionProperty.h"

namespace {

using nlohmann::json;

TEST(RecordsTest, FieldsAreTheJsonKeysAndExtraKeysAreIgnored) {
    const json file = json::parse(R"({
        "name": "Soprano", "fullName": "Soprano recorder", "comment": "baroque fingering",
        "notes": [{"name": "C5", "staffNoteName": "C5 staff", "audioClipName": "c5",
                   "midiNumber": "72", "extra": [1, 2],
                   "noteVariants": [{"photoName": "p1", "holesIndexes": "0 1 2h", "x": {}},
                                    {"photoName": "p2", "holesIndexes": "", "bellClosed": true}]}]
    })");
    const Flute flute = file.get<Flute>();
    EXPECT_EQ(flute.name, "Soprano");
    EXPECT_EQ(flute.fullName, "Soprano recorder");
    ASSERT_EQ(flute.notes.size(), 1u);
    const Note& note = flute.notes[0];
    EXPECT_EQ(note.name, "C5");
    EXPECT_EQ(note.staffNoteName, "C5 staff");
    EXPECT_EQ(note.audioClipName, "c5");
    EXPECT_EQ(note.midiNumber, "72");
    ASSERT_EQ(note.noteVariants.size(), 2u);
    EXPECT_EQ(note.noteVariants[0].photoName, "p1");
    EXPECT_EQ(note.noteVariants[0].holesIndexes, "0 1 2h");
    EXPECT_FALSE(note.noteVariants[0].bellClosed);
    EXPECT_TRUE(note.noteVariants[1].bellClosed);

    const auto convention =
        json::parse(R"({"name": "Letters", "notes": [{"name": "C5", "nameByConvention": "C",
                        "note": "ignored"}], "version": 2})")
            .get<NamingConventionProperty>();
    EXPECT_EQ(convention.name, "Letters");
    ASSERT_EQ(convention.notes.size(), 1u);
    EXPECT_EQ(convention.notes[0].nameByConvention, "C");
}

TEST(RecordsTest, AbsentOrNullKeysLeaveFieldsEmpty) {
    const Flute flute = json::parse(R"({"name": null, "notes": [{}]})").get<Flute>();
    EXPECT_EQ(flute.name, "");
    EXPECT_EQ(flute.fullName, "");
    ASSERT_EQ(flute.notes.size(), 1u);
    EXPECT_TRUE(flute.notes[0].noteVariants.empty());
    EXPECT_EQ(flute.notes[0].midiNumber, "");
}

TEST(RecordsTest, WrongJsonTypeThrowsNamingTheField) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({"name": 5})", "'name' is a number, not a string"},
        {R"({"notes": {}})", "'notes' is an object, not an array"},
        {R"({"notes": [{"name": "C4", "midiNumber": 60}]})",
         "note 'C4': 'midiNumber' is a number, not a string"},
        {R"({"notes": [{}, {"noteVariants": [{"holesIndexes": ["0"]}]}]})",
         "note #2: variant #1: 'holesIndexes' is an array, not a string"},
        {R"({"notes": [{"noteVariants": [{"bellClosed": "yes"}]}]})",
         "'bellClosed' is a string, not true or false"},
        {R"({"notes": [7]})", "note #1: is a number, not an object"},
        {R"("Soprano")", "is a string, not an object"},
    };
    for (const auto& c : cases) {
        try {
            json::parse(c.text).get<Flute>();
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
}

}  // namespace
