/*
 * Checks the intrusive reference count that CSmartPointer keeps in a CSharedObject: how copies,
 * assignments and releases move it, and when reaching zero deletes the object. CCounted makes
 * deletions visible through a counter outside the object, which can still be read after the object
 * is gone.
 */
#include "engine/core/CSharedObject.h"
#include "engine/core/CSmartPointer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Service::CSmartPointer;

class CCounted : public Service::CSharedObject {
public:
    // The counter is held by reference, so it must outlive the object; the tests declare it before
    // their pointers.
    explicit CCounted(int& deaths)
        : m_deaths(deaths)
    {}
    ~CCounted() override { ++m_deaths; }

    CSmartPointer<CCounted> child;

private:
    int& m_deaths;
};

class CKept : public Service::CSharedObjectNoAutoDelete {};

TEST(SmartPointer, CountFollowsEveryStepAndTheLastReleaseDeletesOnce)
{
    int deaths = 0;
    auto* const a = new CCounted(deaths);
    auto* const b = new CCounted(deaths);
    // A new object starts at 0, not 1: creating it takes no reference, and the first smart pointer
    // brings the count to 1.
    EXPECT_EQ(a->GetReferenceCount(), 0);

    CSmartPointer<CCounted> p(a);
    EXPECT_EQ(a->GetReferenceCount(), 1);
    CSmartPointer<CCounted> q(p);
    EXPECT_EQ(a->GetReferenceCount(), 2);

    const CSmartPointer<CCounted>& alias = p;
    p = alias;
    EXPECT_EQ(a->GetReferenceCount(), 2);
    p = p.Get();
    EXPECT_EQ(a->GetReferenceCount(), 2);

    // Reassigning moves one reference: a drops from 2 to 1 and b rises from 0 to 1.
    q = b;
    EXPECT_EQ(a->GetReferenceCount(), 1);
    EXPECT_EQ(b->GetReferenceCount(), 1);
    EXPECT_EQ(q.Get(), b);

    p = nullptr;
    EXPECT_FALSE(p);
    EXPECT_EQ(deaths, 1);
    q = CSmartPointer<CCounted>();
    EXPECT_EQ(deaths, 2);
}

TEST(SmartPointer, NoAutoDeleteObjectSurvivesAtZero)
{
    auto* const kept = new CKept;
    EXPECT_FALSE(kept->IsAutoDelete());
    {
        CSmartPointer<CKept> p(kept);
        CSmartPointer<CKept> q = p;
        EXPECT_EQ(kept->GetReferenceCount(), 2);
    }
    EXPECT_EQ(kept->GetReferenceCount(), 0); // had it been deleted, this read is caught
    delete kept;                             // its owner deletes it, as the renderer's sweep does
}

TEST(SmartPointer, AssigningTheChildOfTheOldTargetKeepsTheChild)
{
    int deaths = 0;
    auto* const parent = new CCounted(deaths);
    auto* const child = new CCounted(deaths);
    parent->child = child;
    CSmartPointer<CCounted> p(parent);

    // The right-hand side lives inside the object that this assignment destroys. The child has to
    // gain its new reference before the parent is released: its count goes 1, 2, then back to 1.
    // Releasing first would take it to 0 and delete it.
    p = p->child; // the parent dies and with it its reference to the child

    EXPECT_EQ(deaths, 1);
    ASSERT_EQ(p.Get(), child);
    EXPECT_EQ(child->GetReferenceCount(), 1);
    p = nullptr;
    EXPECT_EQ(deaths, 2);
}

TEST(SmartPointer, CopiesOnTwoThreadsLoseNoUpdate)
{
    int deaths = 0;
    const CSmartPointer<CCounted> shared(new CCounted(deaths));
    const auto churn = [&shared] {
        for (int i = 0; i < 100000; ++i) {
            CSmartPointer<CCounted> copy = shared;
            copy = nullptr;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back(churn);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Only shared is left, so the count must be back at 1 after 400000 copies and releases. A lost
    // increment or decrement would leave another value or delete the object early.
    EXPECT_EQ(shared->GetReferenceCount(), 1);
    EXPECT_EQ(deaths, 0);
}

} // namespace
