// The parking lot: adding an item, the two lists and their exact filters, updates that
// only change the fields they give, deletes, and the lenient reading of stored rows.
#include "store_fixture.h"

#include "storage/parking_lot_store.h"

namespace tarnwell::testing {
namespace {

struct ParkingLot : StoreTest {
    // Adds an item and gives its id.
    std::string add(const std::string& text) {
        const Answer got = call("add_parking_lot_item", R"({"text":)" + json::to_json(text) + "}");
        EXPECT_TRUE(got.ok) << got.text;
        auto item = json::from_text<storage::ParkingLotItem>(got.text);
        return item ? item->id : std::string();
    }
    Answer update(const std::string& id, const std::string& updates) {
        return call("update_parking_lot_item", R"({"id":")" + id + R"(","updates":)" + updates + "}");
    }
    std::vector<std::string> ids(const std::string& command) {
        const Answer got = call(command);
        EXPECT_TRUE(got.ok) << got.text;
        auto items = json::from_text<std::vector<storage::ParkingLotItem>>(got.text);
        EXPECT_TRUE(items) << items.error();
        std::vector<std::string> out;
        if (items) {
            for (const auto& i : *items) out.push_back(i.id);
        }
        return out;
    }
    using Ids = std::vector<std::string>;
};


TEST_F(ParkingLot, AddedItemIsOpenAndNew) {
    const Answer got = call("add_parking_lot_item", R"({"text":""})");
    ASSERT_TRUE(got.ok) << got.text;
    const std::string prefix = R"({"id":")";
    ASSERT_EQ(got.text.substr(0, prefix.size()), prefix);
    const std::string id = got.text.substr(prefix.size(), 36);
    EXPECT_EQ(got.text, prefix + id +
                            R"(","text":"","timestamp":1773500966535,"status":"OPEN","itemStatus":"new",)"
                            R"("category":null,"tags":[],"action":null,"sessionId":null,"resolvedAt":null})");
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
    EXPECT_EQ(scalar("SELECT text || '|' || timestamp || '|' || status || '|' || item_status || '|' || "
                     "quote(category) || '|' || tags || '|' || quote(action) || '|' || quote(session_id) || '|' || "
                     "quote(resolved_at) FROM parking_lot_items"),
              "|1773500966535|OPEN|new|NULL|[]|NULL|NULL|NULL");
    EXPECT_EQ(ids("get_active_parking_lot_items"), Ids{id});
    EXPECT_EQ(ids("get_next_session_items"), Ids{}) << "no action yet";
}

TEST_F(ParkingLot, ListsAreNewestFirstAndFollowStatusAndAction) {
    const std::string older = add("  buy milk  ");
    clock.set(at_ms(kNowMs + 1));
    const std::string newer = add("call mum");
    EXPECT_EQ(ids("get_active_parking_lot_items"), (Ids{newer, older}));

    ASSERT_EQ(update(older, R"({"action":"next-session","tags":["home","x \"y\""],"category":"reminder"})"), ok("null"));
    EXPECT_EQ(ids("get_next_session_items"), Ids{older});
    EXPECT_EQ(scalar("SELECT tags FROM parking_lot_items WHERE id = '" + older + "'"), R"(["home","x \"y\""])");

    ASSERT_EQ(update(older, R"({"status":"COMPLETED","itemStatus":"done","resolvedAt":"2026-03-14T16:00:00Z"})"),
              ok("null"));
    EXPECT_EQ(ids("get_active_parking_lot_items"), Ids{newer});
    EXPECT_EQ(ids("get_next_session_items"), Ids{});
    EXPECT_EQ(scalar("SELECT text || '|' || status || '|' || item_status || '|' || category || '|' || action || '|' || "
                     "resolved_at FROM parking_lot_items WHERE id = '" + older + "'"),
              "  buy milk  |COMPLETED|done|reminder|next-session|2026-03-14T16:00:00Z")
        << "the row stays, with the fields of both updates";
}

TEST_F(ParkingLot, AbsentAndNullFieldsKeepTheStoredValues) {
    const std::string id = add("idea");
    ASSERT_EQ(update(id, R"({"category":"idea","tags":["a"],"action":"keep","text":"better idea"})"), ok("null"));
    const std::string before = scalar("SELECT text || category || tags || action || timestamp FROM parking_lot_items");
    EXPECT_EQ(before, "better ideaidea[\"a\"]keep1773500966535");
    for (const char* updates : {"{}", R"({"category":null,"tags":null,"text":null})", "[null,null,null,null,null,null,null,null]"}) {
        clock.set(at_ms(kNowMs + 1000));
        EXPECT_EQ(update(id, updates), ok("null")) << updates;
        EXPECT_EQ(scalar("SELECT text || category || tags || action || timestamp FROM parking_lot_items"), before)
            << updates;
    }
}

TEST_F(ParkingLot, UnknownIdsAndSessions) {
    EXPECT_EQ(update("nope", "{}"), err("Parking lot item not found: nope"));
    EXPECT_EQ(call("delete_parking_lot_item", R"({"id":"nope"})"), ok("null"));

    const std::string id = add("x");
    EXPECT_EQ(update(id, R"({"sessionId":"ghost","text":"changed"})"),
              err("Failed to update parking lot item: FOREIGN KEY constraint failed"));
    EXPECT_EQ(scalar("SELECT text || quote(session_id) FROM parking_lot_items"), "xNULL") << "the item keeps its values";
    ASSERT_EQ(call("save_session", R"({"session":)" + started_session("s1") + "}"), ok("null"));
    EXPECT_EQ(update(id, R"({"sessionId":"s1"})"), ok("null"));
    EXPECT_EQ(scalar("SELECT session_id FROM parking_lot_items"), "s1");

    EXPECT_EQ(call("delete_parking_lot_item", R"({"id":")" + id + R"("})"), ok("null"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM parking_lot_items"), "0");
}

TEST_F(ParkingLot, MalformedUpdatesAreRejectedBeforeTheBody) {
    const std::string id = add("x");
    struct Case {
        const char* updates;
        const char* inner;
    } cases[] = {
        {R"({"itemStatus":"finished"})", "unknown variant `finished`, expected one of `new`, `in-progress`, `done`"},
        {R"({"status":"open"})", "unknown variant `open`, expected one of `OPEN`, `COMPLETED`, `DELETED`"},
        {R"({"category":"Task"})", "unknown variant `Task`, expected one of `task`, `idea`, `reminder`, `distraction`"},
        {R"({"action":"later"})", "unknown variant `later`, expected one of `next-session`, `keep`, `delete`"},
        {R"({"tags":"a,b"})", "invalid type: string \"a,b\", expected a sequence"},
        {R"([null,null,null,null,null,null,null])",
         "invalid length 7, expected struct ParkingLotItemUpdate with 8 elements"},
        {"5", "invalid type: integer `5`, expected struct ParkingLotItemUpdate"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(update(id, c.updates),
                  err(std::string("invalid args `updates` for command `update_parking_lot_item`: ") + c.inner))
            << c.updates;
    }
    EXPECT_EQ(call("add_parking_lot_item", R"({"text":null})"),
              err("invalid args `text` for command `add_parking_lot_item`: invalid type: null, expected a string"));
}

TEST_F(ParkingLot, StoredTextsReadLenientlyButListsFilterOnTheExactText) {
    const std::string id = add("x");
    auto read = [&] {
        auto db = state->lock();
        auto found = storage::find_parking_lot_item(*db, id);
        EXPECT_TRUE(found && found->has_value()) << (found ? "none" : found.error());
        return found && found->has_value() ? json::to_json(**found) : std::string();
    };
    struct Case {
        const char* set;
        const char* key_value;
        bool active;
        bool next_session;
    } cases[] = {
        {"item_status = 'in_progress'", R"("itemStatus":"new")", true, false},
        {"item_status = 'in-progress'", R"("itemStatus":"in-progress")", true, false},
        {"item_status = NULL", R"("itemStatus":null)", true, false},
        {"category = 'Idea'", R"("category":"task")", true, false},
        {"category = 'distraction'", R"("category":"distraction")", true, false},
        {"action = 'Keep'", R"("action":"next-session")", true, false},
        {"action = 'delete'", R"("action":"delete")", true, false},
        {"action = 'next-session'", R"("action":"next-session")", true, true},
        {"status = 'open'", R"("status":"OPEN")", false, false},
        {"status = 'DELETED'", R"("status":"DELETED")", false, false},
        {"status = 'gone'", R"("status":"OPEN")", false, false},
        {"tags = 'home'", R"("tags":[])", true, false},
        {"tags = '[1]'", R"("tags":[])", true, false},
        {"tags = ' [\"a\"] '", R"("tags":["a"])", true, false},
    };
    for (const auto& c : cases) {
        raw("UPDATE parking_lot_items SET status = 'OPEN', item_status = 'new', category = NULL, tags = '[]', "
            "action = NULL; UPDATE parking_lot_items SET " + std::string(c.set));
        const std::string item = read();
        EXPECT_NE(item.find(c.key_value), std::string::npos) << c.set << " gave " << item;
        EXPECT_EQ(ids("get_active_parking_lot_items"), c.active ? Ids{id} : Ids{}) << c.set;
        EXPECT_EQ(ids("get_next_session_items"), c.next_session ? Ids{id} : Ids{}) << c.set;
    }
}

TEST_F(ParkingLot, ColumnsThatCannotBeReadFailTheReads) {
    const std::string id = add("x");
    struct Case {
        const char* set;
        const char* error;
    } cases[] = {
        {"tags = NULL", "Invalid column type Null at index: 6, name: tags"},
        {"timestamp = 'now'", "Invalid column type Text at index: 2, name: timestamp"},
        {"text = X'00'", "Invalid column type Blob at index: 1, name: text"},
        {"resolved_at = X'00'", "Invalid column type Blob at index: 9, name: resolved_at"},
    };
    for (const auto& c : cases) {
        raw("UPDATE parking_lot_items SET tags = '[]', timestamp = 1, text = 'x', resolved_at = NULL; "
            "UPDATE parking_lot_items SET " + std::string(c.set));
        EXPECT_EQ(call("get_active_parking_lot_items"), err(std::string("Failed to read parking lot item: ") + c.error))
            << c.set;
        EXPECT_EQ(update(id, "{}"), err(std::string("Failed to get parking lot item: ") + c.error)) << c.set;
    }
    raw("UPDATE parking_lot_items SET status = 'OPEN', action = 'next-session', tags = NULL");
    EXPECT_EQ(call("get_next_session_items"),
              err("Failed to read parking lot item: Invalid column type Null at index: 6, name: tags"));
}

TEST_F(ParkingLot, FailedStatementsCarryTheDatabasesMessage) {
    const std::string id = add("x");
    refuse("INSERT", "parking_lot_items");
    refuse("UPDATE", "parking_lot_items");
    refuse("DELETE", "parking_lot_items");
    EXPECT_EQ(call("add_parking_lot_item", R"({"text":"y"})"), err("Failed to add parking lot item: disk says no"));
    EXPECT_EQ(update(id, R"({"text":"z"})"), err("Failed to update parking lot item: disk says no"));
    EXPECT_EQ(call("delete_parking_lot_item", R"({"id":")" + id + R"("})"),
              err("Failed to delete parking lot item: disk says no"));
    EXPECT_EQ(column("SELECT text FROM parking_lot_items"), std::vector<std::string>{"x"});

    raw("DROP TABLE parking_lot_items");
    EXPECT_EQ(call("get_active_parking_lot_items"), err("Failed to prepare statement: no such table: parking_lot_items"));
    EXPECT_EQ(call("get_next_session_items"), err("Failed to prepare statement: no such table: parking_lot_items"));
}

}  // namespace
}  // namespace tarnwell::testing
