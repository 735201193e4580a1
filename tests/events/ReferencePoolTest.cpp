/*
 * Tests a pool that clears released objects and hands them out again by class. The cases follow an
 * object through acquire, release and reuse, check the counters on the way, and then try releases
 * that the pool has to refuse. Note counts its own clearings, which shows whether a release
 * cleared it exactly once.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/framework/event/ReferencePool.h"
#include "support/QuietLog.h"

using namespace platform;

namespace {

struct Note final : Reference {
  int value = 0;
  // Left alone by Clear, so it keeps counting across reuse.
  int clears = 0;
  void Clear() override {
    value = 0;
    ++clears;
  }
};

struct Mark final : Reference {
  void Clear() override {}
};

using test_support::QuietLog;

}  // namespace

TEST(ReferencePool, ReleasedObjectIsClearedAndHandedOutAgain) {
  ReferencePool pool;
  Note* first = pool.Acquire<Note>();
  first->value = 7;
  EXPECT_TRUE(pool.Release(first));
  EXPECT_EQ(first->clears, 1);
  EXPECT_EQ(first->value, 0);

  Note* again = pool.Acquire<Note>();
  EXPECT_EQ(again, first);
  const auto counts = pool.CountsOf<Note>();
  EXPECT_EQ(counts.created, 1u);
  // Acquired counts fresh and reused objects alike, created only fresh ones. In use is the
  // difference from the releases: 2 - 1 = 1.
  EXPECT_EQ(counts.acquired, 2u);
  EXPECT_EQ(counts.released, 1u);
  EXPECT_EQ(counts.inUse, 1u);
  EXPECT_EQ(counts.unused, 0u);
}

TEST(ReferencePool, ObjectsInUseAreNeverSharedAndTypesKeepTheirOwnFreeLists) {
  ReferencePool pool;
  Note* a = pool.Acquire<Note>();
  Note* b = pool.Acquire<Note>();
  EXPECT_NE(a, b);

  pool.Release(a);
  Mark* mark = pool.Acquire<Mark>();  // a free Note is no use for a Mark
  // Casting both to the shared base makes pointers of unrelated classes comparable.
  EXPECT_NE(static_cast<Reference*>(mark), static_cast<Reference*>(a));
  EXPECT_EQ(pool.CountsOf<Note>().unused, 1u);
  EXPECT_EQ(pool.CountsOf<Mark>().created, 1u);

  const auto total = pool.Counts();
  // Created are a, b and mark; a lies unused while b and mark are in use.
  EXPECT_EQ(total.created, 3u);
  EXPECT_EQ(total.inUse, 2u);
  EXPECT_EQ(total.unused, 1u);
  pool.Release(b);
  pool.Release(mark);
  EXPECT_EQ(pool.Counts().inUse, 0u);
}

TEST(ReferencePool, RefusesNullForeignAndRepeatedReleases) {
  QuietLog log;
  ReferencePool pool;
  ReferencePool other;
  Note* note = pool.Acquire<Note>();
  Note* foreign = other.Acquire<Note>();
  Note unpooled;

  EXPECT_FALSE(pool.Release(nullptr));
  EXPECT_FALSE(pool.Release(foreign));
  EXPECT_FALSE(pool.Release(&unpooled));
  EXPECT_TRUE(pool.Release(note));
  EXPECT_FALSE(pool.Release(note));  // a second release would hand it out twice
  EXPECT_EQ(note->clears, 1);
  // One error each for the null, foreign, unpooled and repeated release.
  EXPECT_EQ(log.sink.Messages(LogLevel::Error).size(), 4u);

  // The refused double release did not put it on the free list twice.
  Note* x = pool.Acquire<Note>();
  Note* y = pool.Acquire<Note>();
  // Had the note been listed as free twice, both calls would have returned it.
  EXPECT_NE(x, y);
  EXPECT_TRUE(other.IsInUse(foreign));
  EXPECT_FALSE(pool.IsInUse(foreign));
  other.Release(foreign);
  pool.Release(x);
  pool.Release(y);
}
