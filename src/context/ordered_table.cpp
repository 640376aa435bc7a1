/* Growth of the hash index of the insertion-ordered tables. */
#include "context/ordered_table.h"

#include <memory>

namespace quzo::context::detail
{

void OrderedHashIndex::grow(uint32_t count)
{
  uint64_t capacity = 32;
  while (capacity < (uint64_t(count) + 1) * 2) capacity *= 2;
  AlwaysAssert(capacity <= (uint64_t(1) << 32)) << "hash index too large";
  std::unique_ptr<Slot[]> slots(new Slot[capacity]());
  // An existing index holds positions 0..count-1: collect their tags by
  // position, so that re-insertion follows position order, which keeps the
  // index equal to an in-order build. A new index holds nothing yet.
  const bool reinsert = d_slots != nullptr;
  std::vector<uint32_t> tags(reinsert ? count : 0);
  if (reinsert)
  {
    for (uint64_t i = 0; i <= d_mask; ++i)
    {
      const Slot& s = d_slots[i];
      if (s.d_pos1 != 0) tags[s.d_pos1 - 1] = s.d_tag;
    }
  }
  delete[] d_slots;
  d_slots = slots.release();
  d_mask = static_cast<uint32_t>(capacity - 1);
  d_shift = 32 - std::countr_zero(capacity);
  for (uint32_t pos = 0; pos < tags.size(); ++pos) insert(tags[pos], pos);
}

}  // namespace quzo::context::detail
