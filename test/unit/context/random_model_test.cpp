/*
 * Randomised push/modify/pop runs of every container against a plain model:
 * the model keeps its contents and a stack of snapshots, one per open level.
 * Containers are made and destroyed at random levels during the run; their
 * elements are reference-counted handles, and at the end every reference
 * must have been released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdinsert_hashmap.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "context/cdqueue.h"
#include "context/context.h"

namespace quzo::context
{
namespace
{

/** A reference-counted element, like a node handle. */
using Handle = std::shared_ptr<const int>;

/** Hashes a handle by its value modulo a small number: many collisions. */
struct CollidingHash
{
  size_t operator()(const Handle& h) const { return h ? size_t(*h % 5) : 0; }
};

/** Handles 0..n-1, and the model's id of a handle (-1 for the null one). */
class Pool
{
 public:
  explicit Pool(int n)
  {
    for (int i = 0; i < n; ++i) d_handles.push_back(std::make_shared<int>(i));
  }
  const Handle& get(int id) const
  {
    static const Handle null;
    return id < 0 ? null : d_handles[id];
  }
  static int id(const Handle& h) { return h ? *h : -1; }
  int size() const { return static_cast<int>(d_handles.size()); }
  /** Whether the pool holds the only reference to every handle. */
  bool allReleased() const
  {
    for (const Handle& h : d_handles)
    {
      if (h.use_count() != 1) return false;
    }
    return true;
  }

 private:
  std::vector<Handle> d_handles;
};

/** One container under test with its model. */
class Subject
{
 public:
  virtual ~Subject() = default;
  virtual void modify(std::mt19937& rng) = 0;
  virtual void check() const = 0;
  virtual void pushModel() = 0;
  virtual void popModel() = 0;
};

/** A model whose state is a value of type S with a snapshot per level. */
template <class S>
class Snapshots
{
 public:
  Snapshots(S initial, uint32_t level) : d_state(std::move(initial))
  {
    // A new object behaves as if it had existed at every lower level.
    d_stack.assign(level, d_state);
  }
  void push() { d_stack.push_back(d_state); }
  /** Restores the state of the level below; returns the state dropped. */
  S pop()
  {
    S dropped = std::move(d_state);
    d_state = std::move(d_stack.back());
    d_stack.pop_back();
    return dropped;
  }
  S d_state;

 private:
  std::vector<S> d_stack;
};

int pick(std::mt19937& rng, int n)
{
  return std::uniform_int_distribution<int>(0, n - 1)(rng);
}

class CDOSubject : public Subject
{
 public:
  CDOSubject(Context* c, const Pool& p, int init)
      : d_pool(p), d_cdo(c, p.get(init)), d_model(init, c->getLevel())
  {
  }
  void modify(std::mt19937& rng) override
  {
    int v = pick(rng, d_pool.size() + 1) - 1;
    d_cdo = d_pool.get(v);
    d_model.d_state = v;
  }
  void check() const override
  {
    ASSERT_EQ(Pool::id(d_cdo.get()), d_model.d_state);
  }
  void pushModel() override { d_model.push(); }
  void popModel() override { d_model.pop(); }

 private:
  const Pool& d_pool;
  CDO<Handle> d_cdo;
  Snapshots<int> d_model;
};

/** Records the elements a list cleans up, in order. */
struct LogCleanUp
{
  std::vector<int>* d_log;
  void operator()(Handle& h) const { d_log->push_back(Pool::id(h)); }
};

class CDListSubject : public Subject
{
 public:
  CDListSubject(Context* c, const Pool& p)
      : d_pool(p),
        d_list(std::make_unique<CDList<Handle, LogCleanUp>>(
            c, true, LogCleanUp{&d_log})),
        d_model({}, c->getLevel())
  {
  }
  ~CDListSubject() override
  {
    // The destructor cleans up every remaining element, newest first.
    std::vector<int> expected(d_model.d_state.rbegin(), d_model.d_state.rend());
    d_log.clear();
    d_list.reset();
    EXPECT_EQ(d_log, expected);
  }
  void modify(std::mt19937& rng) override
  {
    int v = pick(rng, d_pool.size());
    d_list->push_back(d_pool.get(v));
    d_model.d_state.push_back(v);
  }
  void check() const override
  {
    ASSERT_EQ(d_list->size(), d_model.d_state.size());
    size_t i = 0;
    for (const Handle& h : *d_list)
    {
      ASSERT_EQ(Pool::id(h), d_model.d_state[i]);
      ASSERT_EQ(&h, &(*d_list)[i]);
      ++i;
    }
  }
  void pushModel() override { d_model.push(); }
  void popModel() override
  {
    size_t before = d_model.d_state.size();
    std::vector<int> dropped = d_model.pop();
    // The elements dropped by the pop were cleaned up newest first.
    std::vector<int> expected(dropped.rbegin(),
                              dropped.rend() - d_model.d_state.size());
    ASSERT_EQ(before, dropped.size());
    ASSERT_EQ(d_log, expected);
    d_log.clear();
  }

 private:
  const Pool& d_pool;
  std::vector<int> d_log;
  std::unique_ptr<CDList<Handle, LogCleanUp>> d_list;
  Snapshots<std::vector<int>> d_model;
};

class CDQueueSubject : public Subject
{
 public:
  CDQueueSubject(Context* c, const Pool& p)
      : d_pool(p), d_queue(c), d_model({}, c->getLevel())
  {
  }
  void modify(std::mt19937& rng) override
  {
    if (!d_model.d_state.empty() && pick(rng, 2) == 0)
    {
      ASSERT_EQ(Pool::id(d_queue.front()), d_model.d_state.front());
      d_queue.pop();
      d_model.d_state.pop_front();
      return;
    }
    int v = pick(rng, d_pool.size());
    d_queue.push(d_pool.get(v));
    d_model.d_state.push_back(v);
  }
  void check() const override
  {
    ASSERT_EQ(d_queue.size(), d_model.d_state.size());
    ASSERT_EQ(d_queue.empty(), d_model.d_state.empty());
    size_t i = 0;
    for (const Handle& h : d_queue)
      ASSERT_EQ(Pool::id(h), d_model.d_state[i++]);
  }
  void pushModel() override { d_model.push(); }
  void popModel() override { d_model.pop(); }

 private:
  const Pool& d_pool;
  CDQueue<Handle> d_queue;
  Snapshots<std::deque<int>> d_model;
};

/** Key/value ids in insertion order. */
using PairModel = std::vector<std::pair<int, int>>;

const std::pair<int, int>* lookup(const PairModel& m, int key)
{
  for (const auto& kv : m)
  {
    if (kv.first == key) return &kv;
  }
  return nullptr;
}

template <class Hash>
class CDHashMapSubject : public Subject
{
 public:
  CDHashMapSubject(Context* c, const Pool& p, int keys)
      : d_pool(p), d_keys(keys), d_map(c), d_model({}, c->getLevel())
  {
  }
  void modify(std::mt19937& rng) override
  {
    int k = pick(rng, d_keys);
    int v = pick(rng, d_pool.size() + 1) - 1;
    const Handle& key = d_pool.get(k);
    const std::pair<int, int>* old = lookup(d_model.d_state, k);
    switch (pick(rng, 4))
    {
      case 0:
        ASSERT_EQ(d_map.insert(key, d_pool.get(v)), old == nullptr);
        break;
      case 1:
        d_map[key] = d_pool.get(v);
        break;
      case 2:
      {
        // Reading through findOrInsertDefault inserts a null value.
        const Handle& h = d_map.findOrInsertDefault(key);
        v = old == nullptr ? -1 : old->second;
        ASSERT_EQ(Pool::id(h), v);
        break;
      }
      case 3:
      {
        auto it = d_map.find(key);
        ASSERT_EQ(it == d_map.end(), old == nullptr);
        ASSERT_EQ(d_map.contains(key), old != nullptr);
        ASSERT_EQ(d_map.count(key), old == nullptr ? 0u : 1u);
        if (old != nullptr)
        {
          ASSERT_EQ(Pool::id(it->second), old->second);
        }
        return;
      }
    }
    if (old == nullptr)
    {
      d_model.d_state.emplace_back(k, v);
    }
    else
    {
      const_cast<std::pair<int, int>*>(old)->second = v;
    }
  }
  void check() const override
  {
    ASSERT_EQ(d_map.size(), d_model.d_state.size());
    ASSERT_EQ(d_map.empty(), d_model.d_state.empty());
    size_t i = 0;
    for (const auto& [key, value] : d_map)
    {
      ASSERT_EQ(Pool::id(key), d_model.d_state[i].first);
      ASSERT_EQ(Pool::id(value), d_model.d_state[i].second);
      ++i;
    }
  }
  void pushModel() override { d_model.push(); }
  void popModel() override { d_model.pop(); }

 private:
  const Pool& d_pool;
  int d_keys;
  CDHashMap<Handle, Handle, Hash> d_map;
  Snapshots<PairModel> d_model;
};

template <class Hash>
class CDInsertHashMapSubject : public Subject
{
 public:
  CDInsertHashMapSubject(Context* c, const Pool& p, int keys)
      : d_pool(p), d_keys(keys), d_map(c), d_model({}, c->getLevel())
  {
  }
  void modify(std::mt19937& rng) override
  {
    int k = pick(rng, d_keys);
    int v = pick(rng, d_pool.size());
    const Handle& key = d_pool.get(k);
    const std::pair<int, int>* old = lookup(d_model.d_state, k);
    auto it = d_map.find(key);
    ASSERT_EQ(it == d_map.end(), old == nullptr);
    ASSERT_EQ(d_map.contains(key), old != nullptr);
    if (old != nullptr)
    {
      ASSERT_EQ(Pool::id(it->second), old->second);
    }
    ASSERT_EQ(d_map.insert(key, d_pool.get(v)), old == nullptr);
    if (old == nullptr) d_model.d_state.emplace_back(k, v);
  }
  void check() const override
  {
    ASSERT_EQ(d_map.size(), d_model.d_state.size());
    size_t i = 0;
    for (const auto& [key, value] : d_map)
    {
      ASSERT_EQ(Pool::id(key), d_model.d_state[i].first);
      ASSERT_EQ(Pool::id(value), d_model.d_state[i].second);
      ++i;
    }
  }
  void pushModel() override { d_model.push(); }
  void popModel() override { d_model.pop(); }

 private:
  const Pool& d_pool;
  int d_keys;
  CDInsertHashMap<Handle, Handle, Hash> d_map;
  Snapshots<PairModel> d_model;
};

template <class Hash>
class CDHashSetSubject : public Subject
{
 public:
  CDHashSetSubject(Context* c, const Pool& p, int keys)
      : d_pool(p), d_keys(keys), d_set(c), d_model({}, c->getLevel())
  {
  }
  void modify(std::mt19937& rng) override
  {
    int k = pick(rng, d_keys);
    const std::vector<int>& m = d_model.d_state;
    bool present = std::find(m.begin(), m.end(), k) != m.end();
    ASSERT_EQ(d_set.contains(d_pool.get(k)), present);
    ASSERT_EQ(d_set.find(d_pool.get(k)) != d_set.end(), present);
    ASSERT_EQ(d_set.insert(d_pool.get(k)), !present);
    if (!present) d_model.d_state.push_back(k);
  }
  void check() const override
  {
    ASSERT_EQ(d_set.size(), d_model.d_state.size());
    size_t i = 0;
    for (const Handle& h : d_set) ASSERT_EQ(Pool::id(h), d_model.d_state[i++]);
  }
  void pushModel() override { d_model.push(); }
  void popModel() override { d_model.pop(); }

 private:
  const Pool& d_pool;
  int d_keys;
  CDHashSet<Handle, Hash> d_set;
  Snapshots<std::vector<int>> d_model;
};

std::unique_ptr<Subject> makeSubject(int kind, Context* c, const Pool& p,
                                     std::mt19937& rng)
{
  // Key ranges from a few keys (linear lookup) to many (hash index).
  const int keys = pick(rng, 2) == 0 ? 6 : 150;
  switch (kind)
  {
    case 0:
      return std::make_unique<CDOSubject>(c, p, pick(rng, p.size()));
    case 1:
      return std::make_unique<CDListSubject>(c, p);
    case 2:
      return std::make_unique<CDQueueSubject>(c, p);
    case 3:
      return std::make_unique<CDHashMapSubject<std::hash<Handle>>>(c, p, keys);
    case 4:
      return std::make_unique<CDHashMapSubject<CollidingHash>>(c, p, keys);
    case 5:
      return std::make_unique<CDInsertHashMapSubject<CollidingHash>>(c, p,
                                                                     keys);
    case 6:
      return std::make_unique<CDHashSetSubject<std::hash<Handle>>>(c, p, keys);
    case 7:
      return std::make_unique<CDHashSetSubject<CollidingHash>>(c, p, keys);
  }
  return nullptr;
}
constexpr int kKinds = 8;

void runRandom(uint32_t seed, int steps)
{
  std::mt19937 rng(seed);
  Pool pool(200);
  {
    Context c;
    std::vector<std::unique_ptr<Subject>> subjects;
    for (int k = 0; k < kKinds; ++k)
    {
      subjects.push_back(makeSubject(k, &c, pool, rng));
    }
    auto popModels = [&]()
    {
      for (auto& s : subjects) s->popModel();
    };
    for (int step = 0; step < steps; ++step)
    {
      const int r = pick(rng, 100);
      if (r < 12 && c.getLevel() < 40)
      {
        c.push();
        for (auto& s : subjects) s->pushModel();
      }
      else if (r < 22 && c.getLevel() > 0)
      {
        c.pop();
        popModels();
      }
      else if (r < 24)
      {
        uint32_t to = pick(rng, c.getLevel() + 1);
        while (c.getLevel() > to)
        {
          c.popto(c.getLevel() - 1);
          popModels();
        }
      }
      else if (r < 27 && subjects.size() < 20)
      {
        subjects.push_back(makeSubject(pick(rng, kKinds), &c, pool, rng));
      }
      else if (r < 29 && !subjects.empty())
      {
        subjects.erase(subjects.begin() + pick(rng, subjects.size()));
      }
      else if (!subjects.empty())
      {
        subjects[pick(rng, subjects.size())]->modify(rng);
      }
      for (auto& s : subjects) s->check();
      if (::testing::Test::HasFatalFailure())
      {
        FAIL() << "seed " << seed << ", step " << step;
      }
    }
    // Destroy half the subjects at the reached level, the rest after the
    // context has popped back to level 0.
    subjects.resize(subjects.size() / 2);
    while (c.getLevel() > 0)
    {
      c.pop();
      popModels();
    }
    for (auto& s : subjects) s->check();
    subjects.clear();
  }
  EXPECT_TRUE(pool.allReleased());
}

class RandomModel : public ::testing::TestWithParam<uint32_t>
{
};

TEST_P(RandomModel, ContainersMatchSnapshotModel)
{
  runRandom(GetParam(), 20000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomModel, ::testing::Values(1u, 42u, 2024u));

}  // namespace
}  // namespace quzo::context
