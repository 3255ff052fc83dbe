// The user profile: one row created by the first save, merged field by field by later
// saves (none keeps a value, an empty text replaces it), and read strictly.
#include "store_fixture.h"

#include "storage/user_store.h"

namespace tarnwell::testing {
namespace {

using User = StoreTest;

TEST_F(User, FirstSaveCreatesTheRowWithDefaults) {
    EXPECT_EQ(call("get_user"), ok("null"));
    EXPECT_EQ(call("save_user"), ok("null"));
    EXPECT_EQ(call("get_user"), ok(R"({"email":null,"firstName":null,"operatorName":null,"defaultMode":"Flow"})"));
}

TEST_F(User, SavesMergeOverTheStoredProfile) {
    struct Step {
        const char* args;
        const char* profile;
    } steps[] = {
        {R"({"email":"a@b.c","firstName":"Ana","operatorName":"ana-1","defaultMode":"Zen"})",
         R"({"email":"a@b.c","firstName":"Ana","operatorName":"ana-1","defaultMode":"Zen"})"},
        {R"({"firstName":"Bea"})", R"({"email":"a@b.c","firstName":"Bea","operatorName":"ana-1","defaultMode":"Zen"})"},
        {R"({"firstName":null,"email":null})",
         R"({"email":"a@b.c","firstName":"Bea","operatorName":"ana-1","defaultMode":"Zen"})"},
        {R"({"operatorName":""})", R"({"email":"a@b.c","firstName":"Bea","operatorName":"","defaultMode":"Zen"})"},
        {R"({"defaultMode":"flow"})", R"({"email":"a@b.c","firstName":"Bea","operatorName":"","defaultMode":"flow"})"},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(call("save_user", s.args), ok("null")) << s.args;
        EXPECT_EQ(call("get_user"), ok(s.profile)) << s.args;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM user_data"), "1");
    EXPECT_EQ(call("save_user", R"({"email":7})"),
              err("invalid args `email` for command `save_user`: invalid type: integer `7`, expected a string"));
}

TEST_F(User, NullDefaultModeReadsAsFlowAndIsWrittenBackSo) {
    raw("INSERT INTO user_data (id, email, default_mode) VALUES (1, 'x@y.z', NULL)");
    EXPECT_EQ(call("get_user"), ok(R"({"email":"x@y.z","firstName":null,"operatorName":null,"defaultMode":"Flow"})"));
    EXPECT_EQ(call("save_user", R"({"firstName":"Cy"})"), ok("null"));
    EXPECT_EQ(scalar("SELECT default_mode FROM user_data"), "Flow");
}

TEST_F(User, ColumnsThatCannotBeReadFailBothCommands) {
    struct Case {
        const char* set;
        const char* error;
    } cases[] = {
        // Text columns turn numbers into text, so a wrong kind there is a blob.
        {"email = X'2A'", "Invalid column type Blob at index: 0, name: email"},
        {"operator_name = X'00'", "Invalid column type Blob at index: 2, name: operator_name"},
        {"default_mode = X'00'", "Invalid column type Blob at index: 3, name: default_mode"},
        {"first_name = CAST(X'C3' AS TEXT)", "Invalid UTF-8 text at index: 1, name: first_name"},
    };
    ASSERT_EQ(call("save_user", R"({"email":"a@b.c"})"), ok("null"));
    for (const auto& c : cases) {
        raw("UPDATE user_data SET email = 'a@b.c', first_name = NULL, operator_name = NULL, default_mode = 'Flow'; "
            "UPDATE user_data SET " + std::string(c.set));
        const std::string text = std::string("Failed to get user data: ") + c.error;
        EXPECT_EQ(call("get_user"), err(text)) << c.set;
        EXPECT_EQ(call("save_user", R"({"email":"new@b.c","firstName":"Di"})"), err(text)) << c.set;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM user_data WHERE email = 'new@b.c'"), "0") << "nothing is written";
    }
}

TEST_F(User, FailedWriteKeepsTheRow) {
    ASSERT_EQ(call("save_user", R"({"email":"a@b.c"})"), ok("null"));
    refuse("INSERT", "user_data");
    EXPECT_EQ(call("save_user", R"({"email":"new@b.c"})"), err("Failed to save user data: disk says no"));
    EXPECT_EQ(scalar("SELECT email FROM user_data"), "a@b.c");
}

TEST_F(User, ResetRemovesTheProfile) {
    ASSERT_EQ(call("save_user", R"({"email":"a@b.c"})"), ok("null"));
    ASSERT_EQ(call("reset_all_data"), ok("null"));
    EXPECT_EQ(call("get_user"), ok("null"));
}

}  // namespace
}  // namespace tarnwell::testing
