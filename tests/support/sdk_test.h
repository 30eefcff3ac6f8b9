// The fixture of tests over the SDK: every layer starts fresh with a new default drawing, and
// at the end of each test every layer's audit must be clean (nothing left open, no misuse, no
// result buffer leaked or released twice, no registry handle open, no host failure).
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/db_object_id.h>
#include <sdk/db_open.h>

class SdkTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  public:
    // Helpers, public so that tables of cases can set up through them.
    OdDbDatabase* db() const { return m_db.get(); }

    // A plain entity with no geometry of its own.
    class PlainEntity : public OdDbEntity {};

    // Appends the entity (a new PlainEntity when null) to the block record (model space by
    // default) and closes it.
    OdDbObjectId append(OdDbEntity* entity = nullptr, OdDbObjectId blockId = {});

    // A new layer with the given states, closed.
    OdDbObjectId addLayer(const wchar_t* name, bool locked = false, bool frozen = false,
                          bool off = false, bool hidden = false);

    // A new block definition, closed.
    OdDbObjectId addBlock(const wchar_t* name);

    // Opens, runs f on the object, closes.
    template <class T, class F>
    static void withOpen(const OdDbObjectId& id, OdDb::OpenMode mode, F f,
                         bool openErased = false) {
        OdDbObjectPointer<T> object(id, mode, openErased);
        ASSERT_EQ(object.openStatus(), eOk);
        f(object.get());
    }

    struct EntityName {
        std::int64_t name[2] = {0, 0};
    };
    static EntityName nameOf(const OdDbObjectId& id);

  private:
    OdDbDatabasePtr m_db;
};
