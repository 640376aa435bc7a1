/*
 * TrustNode: a fact handed from a producer to a consumer together with the
 * generator that can prove it. The four kinds and their proven formulas:
 *
 *   kind       node handed over (getNode)     proven formula (getProven)
 *   CONFLICT   conjunction conf               (not conf)
 *   LEMMA      lemma lem                      lem
 *   PROP_EXP   explanation exp of lit         (=> exp lit)
 *   REWRITE    rewritten form nr of n         (= n nr)
 *
 * The node handed over is read back from the proven formula. The generator
 * is not owned and may be null (the fact then has no proof); the producer
 * keeps it alive as long as a copy of the trust node may ask it for a proof.
 */
#ifndef QUZO__PROOF__TRUST_NODE_H
#define QUZO__PROOF__TRUST_NODE_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "expr/node.h"

namespace quzo::internal
{

class Options;
class ProofGenerator;
class ProofNode;

enum class TrustNodeKind : uint32_t
{
  CONFLICT,
  LEMMA,
  PROP_EXP,
  REWRITE,
  /** The kind of the null trust node only. */
  NONE,
};

/** "CONFLICT", "LEMMA", "PROP_EXP", "REWRITE"; "?" for NONE and others. */
const char* toString(TrustNodeKind tnk);
std::ostream& operator<<(std::ostream& out, TrustNodeKind tnk);

class TrustNode
{
 public:
  TrustNode() : d_tnk(TrustNodeKind::NONE), d_gen(nullptr) {}
  /** Stores the three fields unchanged. */
  TrustNode(TrustNodeKind tnk, Node p, ProofGenerator* g = nullptr)
      : d_tnk(tnk), d_proven(std::move(p)), d_gen(g)
  {
  }

  /** A conflict: proves a fresh NOT over conf (never simplified). */
  static TrustNode mkTrustConflict(Node conf, ProofGenerator* g = nullptr);
  static TrustNode mkTrustLemma(Node lem, ProofGenerator* g = nullptr);
  /** The explanation exp of lit: proves (=> exp lit). */
  static TrustNode mkTrustPropExp(TNode lit, Node exp,
                                  ProofGenerator* g = nullptr);
  /** The rewrite of n to nr: proves (= n nr). */
  static TrustNode mkTrustRewrite(TNode n, Node nr,
                                  ProofGenerator* g = nullptr);
  /** orig with its generator replaced by g. */
  static TrustNode mkWithGenerator(const TrustNode& orig, ProofGenerator* g);
  /** A trust node of kind k proving proven, whatever its shape. */
  static TrustNode mkFromProven(TrustNodeKind k, Node proven,
                                ProofGenerator* g = nullptr);
  static TrustNode null() { return TrustNode(); }

  /* The proven formulas of each kind, as the makers build them. */
  static Node conflictProven(Node conf);
  static Node lemmaProven(Node lem);
  static Node propExpProven(TNode lit, Node exp);
  static Node rewriteProven(TNode n, Node nr);

  TrustNodeKind getKind() const { return d_tnk; }
  /**
   * The node handed over, read from the proven formula by kind; the null
   * node for a null trust node.
   */
  Node getNode() const;
  Node getProven() const { return d_proven; }
  ProofGenerator* getGenerator() const { return d_gen; }
  /** True exactly when the proven formula is null, whatever the kind. */
  bool isNull() const { return d_proven.isNull(); }
  /**
   * The generator's proof of the proven formula, as it comes (possibly
   * empty); empty without a generator.
   */
  std::shared_ptr<ProofNode> toProofNode() const;
  /** The generator's identify text, or "null". */
  std::string identifyGenerator() const;
  /**
   * Checks, under eager proof checking only, that the generator proves the
   * formula without free assumptions; reqNullGen makes a missing generator
   * a failure. A violation is a fatal internal failure naming c and ctx.
   */
  void debugCheckClosed(const Options& opts, const char* c, const char* ctx,
                        bool reqNullGen = true) const;

 private:
  TrustNodeKind d_tnk;
  Node d_proven;
  ProofGenerator* d_gen;
};

/** Writes "(KIND proven generator)". */
std::ostream& operator<<(std::ostream& out, const TrustNode& n);

}  // namespace quzo::internal

#endif
