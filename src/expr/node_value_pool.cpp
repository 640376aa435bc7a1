/* The node pool's open-addressing table. */
#include "expr/node_value_pool.h"

#include <cstdlib>
#include <new>

#include "expr/metakind.h"

namespace quzo::internal::expr
{

NodeValuePool::~NodeValuePool()
{
  std::free(d_slots);
}

NodeValue* NodeValuePool::find(const NodeValue* nv, size_t h) const
{
  if (d_size == 0) return nullptr;
  for (size_t i = home(h);; i = (i + 1) & d_mask)
  {
    const Slot& s = d_slots[i];
    if (s.d_nv == nullptr) return nullptr;
    if (s.d_hash == h &&
        kind::metakind::NodeValueCompare::compare<true>(s.d_nv, nv))
    {
      return s.d_nv;
    }
  }
}

void NodeValuePool::insert(NodeValue* nv, size_t h)
{
  if (d_slots == nullptr || (d_size + 1) * 4 > (d_mask + 1) * 3) grow();
  size_t i = home(h);
  while (d_slots[i].d_nv != nullptr) i = (i + 1) & d_mask;
  d_slots[i] = Slot{nv, h};
  ++d_size;
}

void NodeValuePool::erase(const NodeValue* nv)
{
  if (d_size == 0) return;
  size_t h = nv->contentHash();
  size_t i = home(h);
  for (;; i = (i + 1) & d_mask)
  {
    const Slot& s = d_slots[i];
    if (s.d_nv == nullptr) return;
    if (s.d_nv == nv ||
        (s.d_hash == h &&
         kind::metakind::NodeValueCompare::compare<true>(s.d_nv, nv)))
    {
      break;
    }
  }
  d_slots[i].d_nv = nullptr;
  --d_size;
  /* Shift back the members of the probe run that follow the hole. */
  size_t hole = i;
  for (size_t j = (i + 1) & d_mask; d_slots[j].d_nv != nullptr;
       j = (j + 1) & d_mask)
  {
    size_t hj = home(d_slots[j].d_hash);
    bool stays = hole <= j ? (hole < hj && hj <= j) : (hole < hj || hj <= j);
    if (!stays)
    {
      d_slots[hole] = d_slots[j];
      d_slots[j].d_nv = nullptr;
      hole = j;
    }
  }
}

void NodeValuePool::grow()
{
  size_t oldCap = capacity();
  size_t newCap = oldCap == 0 ? 64 : oldCap * 2;
  Slot* fresh = static_cast<Slot*>(std::calloc(newCap, sizeof(Slot)));
  if (fresh == nullptr) throw std::bad_alloc();
  Slot* old = d_slots;
  d_slots = fresh;
  d_mask = newCap - 1;
  unsigned bits = 0;
  while ((size_t(1) << bits) < newCap) ++bits;
  d_shift = 64 - bits;
  for (size_t i = 0; i < oldCap; ++i)
  {
    if (old[i].d_nv != nullptr)
    {
      size_t j = home(old[i].d_hash);
      while (d_slots[j].d_nv != nullptr) j = (j + 1) & d_mask;
      d_slots[j] = old[i];
    }
  }
  std::free(old);
}

}  // namespace quzo::internal::expr
