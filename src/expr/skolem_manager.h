/*
 * SkolemManager: makes skolems (fresh symbols identified by a skolem
 * identifier and index terms), caches them so that the same identifier and
 * index terms always give the same symbol, names them, and answers what a
 * skolem stands for. One belongs to each node manager.
 *
 * This is the part that the node kernel needs; purification, expansion and
 * the full table of skolem types come with the node utilities.
 */
#ifndef QUZO__EXPR__SKOLEM_MANAGER_H
#define QUZO__EXPR__SKOLEM_MANAGER_H

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "expr/internal_skolem_id.h"
#include "expr/node.h"
#include "expr/skolem_id.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class SkolemManager
{
 public:
  /** Bit 0 of the flags: the prefix is the exact name. */
  static constexpr int SKOLEM_EXACT_NAME = 1;

  SkolemManager();
  SkolemManager(const SkolemManager&) = delete;
  SkolemManager& operator=(const SkolemManager&) = delete;
  ~SkolemManager();

  /** The skolem for id and the index terms (type from the identifier). */
  Node mkSkolem(SkolemId id, const std::vector<Node>& indices);
  /** The skolem for id, type and index terms (packed into one term). */
  Node mkTypedSkolem(SkolemId id, const TypeNode& type,
                     const std::vector<Node>& indices);
  Node mkTypedSkolem(SkolemId id, const TypeNode& type, const Node& index);
  /** The internal skolem of iid and type, with further index terms. */
  Node mkInternalSkolem(InternalSkolemId iid, const TypeNode& type,
                        const std::vector<Node>& indices = {});
  /** A fresh DUMMY_SKOLEM named prefix (exact name flag) or prefix_N. */
  Node mkDummySkolem(const std::string& prefix, const TypeNode& type,
                     const std::string& comment = "", int flags = 0);

  /* Identification: answered by the skolem manager of the node's own node
   * manager. */
  static bool isSkolem(TNode k, SkolemId& id, Node& index);
  static SkolemId getSkolemId(TNode k);
  static std::vector<Node> getSkolemIndices(TNode k);
  static InternalSkolemId getInternalSkolemId(TNode k);
  static bool isAbstractValue(TNode k);
  static bool isAbstractValueSkolem(TNode k) { return isAbstractValue(k); }

  /** The type a skolem of id over the index terms has. */
  static TypeNode getTypeForSkolemId(SkolemId id,
                                     const std::vector<Node>& indices);

 private:
  using Key = std::tuple<SkolemId, TypeNode, Node>;
  struct KeyLess
  {
    bool operator()(const Key& a, const Key& b) const;
  };

  Node mkSkolemNode(Kind k, const std::string& prefix, const TypeNode& type,
                    int flags);
  static Node packIndices(const std::vector<Node>& indices);
  static std::vector<Node> unpackIndex(const Node& index);
  static uint32_t internalIdOfIndex(const Node& index);
  const Key* lookupKey(TNode k) const;

  std::map<Key, Node, KeyLess> d_skolemByKey;
  std::map<Node, Key> d_keyBySkolem;
  uint64_t d_nameCounter;
};

}  // namespace quzo::internal

#endif
