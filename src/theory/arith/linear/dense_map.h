/*
 * Maps and sets over small unsigned ids (arithmetic variables, rows).
 *
 * A DenseMap keeps three vectors: the key list in insertion order, a
 * position vector indexed by id (the id's place in the key list, or the
 * all-ones sentinel when it is not a key) and an image vector indexed by id.
 * Membership, lookup and insertion are constant time. Removing a key moves
 * the last key into its place, so removal can reorder the remaining keys;
 * iteration follows the key list. Slots of ids that are not keys hold the
 * default value, so a removed id reads back as default.
 *
 * A DenseSet is the same without images.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__DENSE_MAP_H
#define QUZO__THEORY__ARITH__LINEAR__DENSE_MAP_H

#include <cstdint>
#include <vector>

#include "support/check.h"

namespace quzo::internal::theory::arith::linear
{

template <class T>
class DenseMap
{
 public:
  using Key = uint32_t;
  using KeyList = std::vector<Key>;
  using const_iterator = typename KeyList::const_iterator;
  static constexpr Key POSITION_SENTINEL = UINT32_MAX;

  DenseMap() = default;

  /** Whether id is a key. */
  bool isKey(Key id) const
  {
    return id < d_position.size() && d_position[id] != POSITION_SENTINEL;
  }
  size_t size() const { return d_list.size(); }
  bool empty() const { return d_list.empty(); }
  /** Keys in list order. */
  const_iterator begin() const { return d_list.begin(); }
  const_iterator end() const { return d_list.end(); }
  /** The last key of the list; the map must not be empty. */
  Key back() const
  {
    Assert(!d_list.empty()) << "back() of an empty DenseMap";
    return d_list.back();
  }

  /** Makes id a key (appended when new) and sets its value. */
  void set(Key id, const T& value)
  {
    if (id >= d_position.size())
    {
      d_position.resize(id + 1, POSITION_SENTINEL);
      d_image.resize(id + 1);
    }
    if (d_position[id] == POSITION_SENTINEL)
    {
      d_position[id] = static_cast<Key>(d_list.size());
      d_list.push_back(id);
    }
    d_image[id].d_value = value;
  }
  /** The value of a key. */
  const T& get(Key id) const
  {
    Assert(isKey(id)) << "DenseMap::get of a missing key " << id;
    return d_image[id].d_value;
  }
  /** The value of a key, for update in place. */
  T& get(Key id)
  {
    Assert(isKey(id)) << "DenseMap::get of a missing key " << id;
    return d_image[id].d_value;
  }
  const T& operator[](Key id) const { return get(id); }
  /** The value of id, made a key with the default value when absent. */
  T& operator[](Key id)
  {
    if (!isKey(id)) set(id, T());
    return d_image[id].d_value;
  }

  /** Removes a key: the last key takes its place in the list. */
  void remove(Key id)
  {
    Assert(isKey(id)) << "DenseMap::remove of a missing key " << id;
    Key pos = d_position[id];
    Key last = d_list.back();
    d_list[pos] = last;
    d_position[last] = pos;
    d_list.pop_back();
    d_position[id] = POSITION_SENTINEL;
    d_image[id].d_value = T();
  }
  /** Removes the last key. */
  void popBack() { remove(back()); }
  /** Removes every key, from the back of the list. */
  void purge()
  {
    while (!d_list.empty()) popBack();
  }

 private:
  /** A value in its own struct, so that bool images are real bools (no
   * packed vector) and references to them can be handed out. */
  struct Slot
  {
    T d_value{};
  };
  KeyList d_list;
  std::vector<Key> d_position;
  std::vector<Slot> d_image;
};

class DenseSet
{
 public:
  using Key = uint32_t;
  using const_iterator = std::vector<Key>::const_iterator;

  bool isMember(Key id) const { return d_map.isKey(id); }
  void add(Key id) { d_map.set(id, true); }
  void remove(Key id) { d_map.remove(id); }
  size_t size() const { return d_map.size(); }
  bool empty() const { return d_map.empty(); }
  const_iterator begin() const { return d_map.begin(); }
  const_iterator end() const { return d_map.end(); }
  void purge() { d_map.purge(); }

 private:
  DenseMap<bool> d_map;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
