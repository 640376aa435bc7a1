/*
 * NodeValue: the reference-counted, immutable, hash-consed record of one node.
 *
 * Layout (x86-64), one malloc block per value:
 *
 *   bytes  0..7   d_id (40 bits), d_inZombieSet (1 bit) and d_typeSlot
 *                 (23 bits: the value's type, an index into its manager's
 *                 attribute store; 0 while unknown)
 *   bytes  8..11  d_rc (20 bits) and d_kind (10 bits)
 *   bytes 12..15  d_nchildren (26 bits)
 *   bytes 16..23  d_nm, the owning node manager (null for the null value)
 *   bytes 24..    d_nchildren child pointers; for a pooled constant, the
 *                 payload object instead (d_nchildren is then 0); for a
 *                 lookup template, one slot pointing at a payload elsewhere
 *
 * Counting: 0..0xffffe count handles and parent slots; 0xfffff is sticky
 * (the value is pinned until its manager is destroyed). A value whose count
 * drops to 0 becomes a zombie of its manager and is freed in a later batch.
 * Counts are plain (not atomic): a value is used on its manager's thread only.
 *
 * Child slots: for a PARAMETERIZED kind slot 0 is the operator and the
 * node-level children start at slot 1. The accessors below that take a
 * node-level index do no bounds test in release builds.
 */
#ifndef QUZO__EXPR__NODE_VALUE_H
#define QUZO__EXPR__NODE_VALUE_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <new>
#include <string>

#include "expr/kind.h"
#include "expr/metakind.h"
#include "support/check.h"

namespace quzo::internal
{

class NodeManager;
class NodeBuilder;
class TypeNode;
namespace expr::attr
{
class AttributeManager;
}
template <bool ref_count>
class NodeTemplate;

namespace expr
{

class NodeValue
{
 public:
  /** The sticky maximum of the reference count. */
  static constexpr uint32_t MAX_RC = 0xfffff;
  /** The ids a value can hold: the low ID_BITS bits of the manager's
   * counter. */
  static constexpr unsigned ID_BITS = 40;
  static constexpr uint64_t ID_MASK = (uint64_t(1) << ID_BITS) - 1;
  /** The kind field value that reads back as UNDEFINED_KIND. */
  static constexpr uint32_t KIND_MASK = 0x3ff;
  /** The width of the type slot: the bits of the first word left over. */
  static constexpr unsigned TYPE_SLOT_BITS = 64 - ID_BITS - 1;

  NodeValue(const NodeValue&) = delete;
  NodeValue& operator=(const NodeValue&) = delete;

  /** The process-wide null node value: id 0, pinned, kind NULL_KIND. */
  static constexpr NodeValue* getNullNodeValue() { return &s_null; }

  /**
   * Ids are drawn from the manager's counter when a value is made and never
   * reused, so a value's id is larger than the ids of all its subterms
   * (which exist before it): substitution relies on this to skip terms
   * older than what it replaces.
   */
  uint64_t getId() const { return d_id; }
  Kind getKind() const { return dkindToKind(d_kind); }
  kind::metakind::MetaKind getMetaKind() const
  {
    return kind::metakind::getMetaKind(getKind());
  }
  uint32_t getRefCount() const { return d_rc; }
  NodeManager* getNodeManager() const { return d_nm; }
  bool isNull() const { return this == &s_null; }

  /** The number of node-level children (the operator not counted). */
  uint32_t getNumChildren() const
  {
    return getMetaKind() == kind::metakind::PARAMETERIZED ? d_nchildren - 1
                                                          : d_nchildren;
  }
  /** The number of child slots, the operator slot included. */
  uint32_t getNumSlots() const { return d_nchildren; }

  /** Node-level child i (slot i, or i+1 for a parameterized value). */
  NodeValue* getChild(int i) const
  {
    if (getMetaKind() == kind::metakind::PARAMETERIZED) ++i;
    Assert(i >= 0 && static_cast<uint32_t>(i) < d_nchildren)
        << "index out of range";
    return slots()[i];
  }
  /** Slot 0 of a parameterized value. */
  NodeValue* getOperator() const
  {
    Assert(getMetaKind() == kind::metakind::PARAMETERIZED && d_nchildren > 0)
        << "no operator";
    return slots()[0];
  }

  /** The slot array (operator slot included). */
  NodeValue* const* slots() const
  {
    return reinterpret_cast<NodeValue* const*>(
        reinterpret_cast<const char*>(this) + sizeof(NodeValue));
  }
  NodeValue** slots()
  {
    return reinterpret_cast<NodeValue**>(reinterpret_cast<char*>(this) +
                                         sizeof(NodeValue));
  }

  /**
   * The payload of a constant value or a lookup template. The caller picks T
   * by the kind; Debug builds check that the kind is a constant kind.
   */
  template <class T>
  const T& getConst() const
  {
    Assert(getMetaKind() == kind::metakind::CONSTANT) << "not a constant";
    const void* p = d_nchildren == 0 ? static_cast<const void*>(slots())
                                     : static_cast<const void*>(slots()[0]);
    return *static_cast<const T*>(p);
  }

  /** Iterator over node-level children yielding handles of type T. */
  template <class T>
  class iterator
  {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T;

    iterator() : d_i(nullptr) {}
    explicit iterator(NodeValue* const* i) : d_i(i) {}
    T operator*() const { return T(*d_i); }
    T operator[](difference_type n) const { return T(d_i[n]); }
    iterator& operator++()
    {
      ++d_i;
      return *this;
    }
    iterator operator++(int) { return iterator(d_i++); }
    iterator& operator--()
    {
      --d_i;
      return *this;
    }
    iterator operator--(int) { return iterator(d_i--); }
    iterator& operator+=(difference_type n)
    {
      d_i += n;
      return *this;
    }
    iterator& operator-=(difference_type n)
    {
      d_i -= n;
      return *this;
    }
    friend iterator operator+(iterator i, difference_type n)
    {
      return iterator(i.d_i + n);
    }
    friend iterator operator+(difference_type n, iterator i)
    {
      return iterator(i.d_i + n);
    }
    friend iterator operator-(iterator i, difference_type n)
    {
      return iterator(i.d_i - n);
    }
    difference_type operator-(const iterator& o) const { return d_i - o.d_i; }
    bool operator==(const iterator& o) const { return d_i == o.d_i; }
    bool operator!=(const iterator& o) const { return d_i != o.d_i; }
    bool operator<(const iterator& o) const { return d_i < o.d_i; }

   private:
    NodeValue* const* d_i;
  };

  template <class T>
  iterator<T> begin() const
  {
    NodeValue* const* b = slots();
    if (getMetaKind() == kind::metakind::PARAMETERIZED) ++b;
    return iterator<T>(b);
  }
  template <class T>
  iterator<T> end() const
  {
    return iterator<T>(slots() + d_nchildren);
  }

  /* Counting (see the file comment). */
  void incRefCount()
  {
    uint32_t c = d_rc;
    if (QUZO_PREDICT_TRUE(c < MAX_RC - 1))
    {
      d_rc = c + 1;
    }
    else if (c == MAX_RC - 1)
    {
      d_rc = MAX_RC;
      markRefCountMaxedOut();
    }
  }
  void decRefCount()
  {
    uint32_t c = d_rc;
    if (QUZO_PREDICT_TRUE(c != MAX_RC))
    {
      Assert(c > 0) << "reference count underflow";
      d_rc = c - 1;
      if (c == 1) markForDeletion();
    }
  }

  /** The pool's content hash: the payload hash or a mix of slot ids. */
  size_t contentHash() const;

  /** Prints through the stream's printer, under the count guard. */
  void toStream(std::ostream& out) const;
  std::string toString() const;
  /** Prints the raw tree of values, one line per node. */
  void printAst(std::ostream& out, int indent = 0) const;

 private:
  friend class ::quzo::internal::NodeManager;
  friend class ::quzo::internal::NodeBuilder;
  friend class NodeValueTemplate;
  friend class PrintGuard;
  friend class attr::AttributeManager;

  /** The null value's constructor (constant-initialised). */
  constexpr explicit NodeValue(int)
      : d_id(0),
        d_inZombieSet(0),
        d_typeSlot(0),
        d_rc(MAX_RC),
        d_kind(0),
        d_nchildren(0),
        d_nm(nullptr)
  {
  }
  /** Header construction in a block (node manager and builder only). */
  NodeValue(uint64_t id, Kind k, uint32_t nchildren, NodeManager* nm)
      : d_id(id & ID_MASK),
        d_inZombieSet(0),
        d_typeSlot(0),
        d_rc(0),
        d_kind(kindToDKind(k)),
        d_nchildren(nchildren),
        d_nm(nm)
  {
  }

  static constexpr uint32_t kindToDKind(Kind k)
  {
    return static_cast<uint32_t>(k) & KIND_MASK;
  }
  static constexpr Kind dkindToKind(uint32_t d)
  {
    return d == KIND_MASK ? kind::UNDEFINED_KIND : static_cast<Kind>(d);
  }

  void markRefCountMaxedOut();
  void markForDeletion();

  uint64_t d_id : ID_BITS;
  /** Set while the value is listed in its manager's zombie list. */
  uint64_t d_inZombieSet : 1;
  /** The type's index in the attribute store's type list; 0 = none. */
  uint64_t d_typeSlot : TYPE_SLOT_BITS;
  uint32_t d_rc : 20;
  uint32_t d_kind : 10;
  uint32_t : 0;
  uint32_t d_nchildren : 26;
  NodeManager* d_nm;

  static NodeValue s_null;
};

/* The mask and the width of the id field agree: the largest id survives a
 * store into a field of that width. */
static_assert(
    [] {
      struct
      {
        uint64_t d_id : NodeValue::ID_BITS;
      } field{NodeValue::ID_MASK};
      return field.d_id == NodeValue::ID_MASK &&
             (NodeValue::ID_MASK + 1) >> NodeValue::ID_BITS == 1;
    }(),
    "the packed id of a node value");

static_assert(sizeof(NodeValue) == 24, "the node value header is 24 bytes");

std::ostream& operator<<(std::ostream& out, const NodeValue& nv);

/**
 * A node value assembled on the stack to look a constant up in the pool
 * without copying its payload: one slot holding the payload's address.
 * Header and slot share one byte array, as in a value's own block: a slot
 * read through the header then stays inside the object it was written to
 * (with the slot a separate member, the optimiser may drop its store).
 */
class NodeValueTemplate
{
 public:
  NodeValueTemplate(Kind k, NodeManager* nm, const void* payload)
      : d_nv(new (d_storage) NodeValue(0, k, 1, nm))
  {
    // The slot is read as a NodeValue* (NodeValue::getConst).
    new (d_storage + sizeof(NodeValue))
        NodeValue*(reinterpret_cast<NodeValue*>(const_cast<void*>(payload)));
  }
  NodeValue* get() { return d_nv; }

 private:
  alignas(NodeValue) unsigned char d_storage[sizeof(NodeValue) +
                                             sizeof(NodeValue*)];
  NodeValue* d_nv;
};

}  // namespace expr
}  // namespace quzo::internal

#endif
