/*
 * SkolemManager: makes skolems (fresh symbols identified by a skolem
 * identifier and index terms), caches them so that the same identifier and
 * index terms always give the same symbol, names them, and answers what a
 * skolem stands for. One belongs to each node manager. It also makes dummy
 * skolems (fresh named constants without identifier), gives each identifier
 * the type of its skolems, and undoes purification: a purification skolem
 * remembers the term it stands for, and expansion puts those terms back.
 *
 * Names are "@" + identifier name + "_" + a per-manager counter that dummy
 * skolems share; they appear in models, so the order in which skolems are
 * made must be deterministic.
 */
#ifndef QUZO__EXPR__SKOLEM_MANAGER_H
#define QUZO__EXPR__SKOLEM_MANAGER_H

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "expr/attribute.h"
#include "expr/internal_skolem_id.h"
#include "expr/node.h"
#include "expr/skolem_id.h"
#include "expr/type_node.h"

namespace quzo::internal
{

/** The term that a purification skolem stands for (its index term). */
struct PurifiedTermTag
{
};
/** The cache of expandSkolems: a node's expanded form. */
struct ExpandedFormTag
{
};
using PurifiedTermAttr = expr::Attribute<PurifiedTermTag, Node>;
/**
 * Stored on every node that an expansion visited. The null node stands for
 * "the node itself", so that a node never holds a reference on itself
 * (which would keep it alive for ever).
 */
using ExpandedFormAttr = expr::Attribute<ExpandedFormTag, Node>;

class SkolemManager
{
 public:
  /** Bit 0 of the flags: the prefix is the exact name. */
  static constexpr int SKOLEM_EXACT_NAME = 1;

  SkolemManager();
  SkolemManager(const SkolemManager&) = delete;
  SkolemManager& operator=(const SkolemManager&) = delete;
  ~SkolemManager();

  /* ---- Making skolems ---- */

  /**
   * The skolem for id and the index terms; its type follows from the
   * identifier (getTypeForSkolemId). The same identifier and index terms
   * always give the same skolem. Raises Exception when the index terms do
   * not have the shape that the identifier's type rule reads.
   */
  Node mkSkolem(SkolemId id, const std::vector<Node>& indices);
  /**
   * The one-index form: the index is unpacked (null: no index terms, SEXPR:
   * its children, other: itself) and the skolem made as by mkSkolem.
   */
  Node mkSkolemWithIndex(SkolemId id, const Node& index);
  /** The skolem for id, type and index terms (packed into one term). */
  Node mkTypedSkolem(SkolemId id, const TypeNode& type,
                     const std::vector<Node>& indices);
  /** The cached maker: one skolem per (id, type, packed index). */
  Node mkTypedSkolem(SkolemId id, const TypeNode& type, const Node& index);
  /**
   * The internal skolem of iid and type: identifier internal, index terms
   * the integer constant iid followed by `indices`.
   */
  Node mkInternalSkolem(InternalSkolemId iid, const TypeNode& type,
                        const std::vector<Node>& indices = {});
  /**
   * The purification skolem of t (identifier purify, index t), made by the
   * skolem manager of t's node manager. It has t's type (an SEXPR term
   * included) and remembers t.
   */
  static Node mkPurifySkolem(const Node& t);
  /**
   * A fresh DUMMY_SKOLEM of the type. With SKOLEM_EXACT_NAME in flags the
   * name is the prefix, otherwise prefix_N with the manager's counter. The
   * comment is not used.
   */
  Node mkDummySkolem(const std::string& prefix, const TypeNode& type,
                     const std::string& comment = "", int flags = 0);

  /* ---- Identification: answered by the skolem manager of the node's own
   * node manager ---- */

  /** For a SKOLEM, its identifier and packed index; false otherwise
   * (outputs untouched). */
  static bool isSkolem(TNode k, SkolemId& id, Node& index);
  /** The identifier of a skolem; NONE for any other node. */
  static SkolemId getSkolemId(TNode k);
  /** The unpacked index terms of a skolem; empty for any other node. */
  static std::vector<Node> getSkolemIndices(TNode k);
  /** The internal identifier of an internal skolem; NONE otherwise. */
  static InternalSkolemId getInternalSkolemId(TNode k);
  /** An internal skolem of identifier ABSTRACT_VALUE. */
  static bool isAbstractValueSkolem(TNode k);

  /**
   * The number of index terms that a client must give for id. Raises
   * Exception ("Unknown skolem kind " and the identifier's name) for the
   * identifiers that only the solver makes, with lists of its own.
   */
  size_t getNumIndicesForSkolemId(SkolemId id) const;

  /* ---- Types, purification and expansion ---- */

  /**
   * The type of a skolem of id over the index terms, by the identifier's
   * type rule; the null type for internal and none. Made through the calling
   * thread's node manager. Raises Exception when a rule's index terms are
   * missing or of the wrong shape (a client can name any identifier).
   */
  static TypeNode getTypeForSkolemId(SkolemId id,
                                     const std::vector<Node>& indices);
  /** The term k purifies, when k is a purification skolem; else k. One
   * step only. */
  static Node lookupSkolemOrigin(const Node& k);
  /**
   * n with every purification skolem replaced by the term it stands for,
   * recursively; cached on every node visited. Null gives null.
   */
  static Node expandSkolems(const Node& n);

 private:
  using Key = std::tuple<SkolemId, TypeNode, Node>;
  /** By id, then type id, then index id (the null index first). */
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

  /** The skolem of each key, and the inverse; both hold counted handles, so
   * a skolem and what it refers to live as long as the manager. */
  std::map<Key, Node, KeyLess> d_skolemByKey;
  std::map<Node, Key> d_keyBySkolem;
  /** Names generated so far (skolems and dummy skolems alike). */
  uint64_t d_nameCounter;
};

}  // namespace quzo::internal

#endif
