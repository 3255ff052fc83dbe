// Reflections: one per session, refused for a session that was never saved, replaced by
// a second save, and read back with the moment of the read as their creation time.
#include "store_fixture.h"

#include "storage/reflection_store.h"

namespace tarnwell::testing {
namespace {

struct Reflections : StoreTest {
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_EQ(call("save_session", R"({"session":)" + started_session("s1") + "}"), ok("null"));
    }
    Answer save(const std::string& reflection) {
        return call("save_reflection", R"({"reflection":)" + reflection + "}");
    }
};

TEST_F(Reflections, SavedReflectionReadsBackWithTheTimeOfTheRead) {
    ASSERT_EQ(save(R"({"sessionId":"s1","whatWentWell":"deep work","frictionNotes":"slack","closingEnergy":4,)"
                   R"("skipped":false,"createdAt":"2026-03-07T10:00:00.000Z"})"),
              ok("null"));
    EXPECT_EQ(call("get_reflection", R"({"sessionId":"s1"})"),
              ok(R"({"sessionId":"s1","whatWentWell":"deep work","frictionNotes":"slack","closingEnergy":4,)"
                 R"("skipped":false,"createdAt":"2026-03-14T15:09:26.535+00:00"})"));
    // Each read reports its own moment; nothing of the received time was kept.
    clock.set(std::chrono::seconds(1773532800));
    EXPECT_NE(call("get_reflection", R"({"sessionId":"s1"})").text.find(R"("createdAt":"2026-03-15T00:00:00+00:00")"),
              std::string::npos);
    clock.set(std::chrono::nanoseconds(1773532800'000001000));
    EXPECT_NE(call("get_reflection", R"({"sessionId":"s1"})")
                  .text.find(R"("createdAt":"2026-03-15T00:00:00.000001+00:00")"),
              std::string::npos);
}

TEST_F(Reflections, SkippedAndAbsentNotesAreStoredAsTheColumnsSay) {
    ASSERT_EQ(save(R"({"sessionId":"s1","whatWentWell":"","closingEnergy":3,"skipped":true,"createdAt":""})"),
              ok("null"));
    EXPECT_EQ(scalar("SELECT quote(friction_notes) || ' ' || skipped FROM reflections"), "NULL 1");
    EXPECT_EQ(call("get_reflection", R"({"sessionId":"s1"})"),
              ok(R"({"sessionId":"s1","whatWentWell":"","frictionNotes":null,"closingEnergy":3,"skipped":true,)"
                 R"("createdAt":"2026-03-14T15:09:26.535+00:00"})"));
    raw("UPDATE reflections SET skipped = 7");
    EXPECT_NE(call("get_reflection", R"({"sessionId":"s1"})").text.find(R"("skipped":true)"), std::string::npos);
    raw("UPDATE reflections SET skipped = 0");
    EXPECT_NE(call("get_reflection", R"({"sessionId":"s1"})").text.find(R"("skipped":false)"), std::string::npos);
}

TEST_F(Reflections, SecondSaveReplacesTheFirst) {
    ASSERT_EQ(save(R"(["s1","first","notes",2,false,"x"])"), ok("null"));
    ASSERT_EQ(save(R"(["s1","second",null,5,false,"x"])"), ok("null"));
    EXPECT_EQ(scalar("SELECT COUNT(*) || what_went_well || quote(friction_notes) || closing_energy FROM reflections"),
              "1secondNULL5");
}

TEST_F(Reflections, NoReflectionRepliesNull) {
    EXPECT_EQ(call("get_reflection", R"({"sessionId":"s1"})"), ok("null"));
    EXPECT_EQ(call("get_reflection", R"({"sessionId":"never"})"), ok("null"));
}

TEST_F(Reflections, UnknownSessionIsRefusedByTheForeignKey) {
    EXPECT_EQ(save(R"(["ghost","x",null,3,false,"x"])"),
              err("Failed to save reflection: FOREIGN KEY constraint failed"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM reflections"), "0");
}

TEST_F(Reflections, FailuresCarryTheDatabasesMessage) {
    ASSERT_EQ(save(R"(["s1","first",null,2,false,"x"])"), ok("null"));
    refuse("INSERT", "reflections");
    EXPECT_EQ(save(R"(["s1","second",null,2,false,"x"])"), err("Failed to save reflection: disk says no"));
    EXPECT_EQ(scalar("SELECT what_went_well FROM reflections"), "first");

    struct Case {
        const char* set;
        const char* error;
    } cases[] = {
        {"closing_energy = 'high'", "Invalid column type Text at index: 3, name: closing_energy"},
        {"skipped = 4294967296", "Integer 4294967296 out of range at index 4"},
        {"skipped = NULL", "Invalid column type Null at index: 4, name: skipped"},
        {"what_went_well = X'00'", "Invalid column type Blob at index: 1, name: what_went_well"},
    };
    for (const auto& c : cases) {
        raw(std::string("UPDATE reflections SET what_went_well = 'first', closing_energy = 2, skipped = 0; "
                        "UPDATE reflections SET ") + c.set);
        EXPECT_EQ(call("get_reflection", R"({"sessionId":"s1"})"), err(std::string("Failed to get reflection: ") + c.error))
            << c.set;
    }
}

TEST_F(Reflections, MalformedReflectionsAreRejectedBeforeTheBody) {
    struct Case {
        const char* reflection;
        const char* inner;
    } cases[] = {
        {R"({"sessionId":"s1","whatWentWell":"x","closingEnergy":3,"skipped":false})", "missing field `createdAt`"},
        {R"({"sessionId":"s1","whatWentWell":"x","closingEnergy":3,"skipped":1,"createdAt":""})",
         "invalid type: integer `1`, expected a boolean"},
        {R"({"sessionId":"s1","whatWentWell":"x","closingEnergy":3.0,"skipped":true,"createdAt":""})",
         "invalid type: floating point `3.0`, expected i32"},
        {R"(["s1","x",null,3,true])", "invalid length 5, expected struct ReflectionObject with 6 elements"},
        {R"(["s1","x",null,3,true,"",1])", "invalid length 7, expected fewer elements in array"},
        {"true", "invalid type: boolean `true`, expected struct ReflectionObject"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(save(c.reflection),
                  err(std::string("invalid args `reflection` for command `save_reflection`: ") + c.inner))
            << c.reflection;
    }
}

}  // namespace
}  // namespace tarnwell::testing
