/*
 * ITEUtilities: the entry point to the if-then-else utilities used by the
 * ite-simp preprocessing pass. It owns the shared term-ITE detector, which
 * it hands to the components that share its cache. ITE simplification,
 * care-set simplification and ITE compression are not built yet: their
 * operations raise an exception instead of returning their input unchanged.
 */
#ifndef QUZO__PREPROCESSING__UTIL__ITE_UTILITIES_H
#define QUZO__PREPROCESSING__UTIL__ITE_UTILITIES_H

#include <memory>

#include "expr/node.h"
#include "preprocessing/util/term_ite_detector.h"
#include "smt/env_obj.h"

namespace quzo::internal::preprocessing
{
class AssertionPipeline;
}

namespace quzo::internal::preprocessing::util
{

class ITEUtilities : protected EnvObj
{
 public:
  explicit ITEUtilities(Env& env);
  ~ITEUtilities() override;

  /** The shared detector's answer. */
  bool containsTermITE(TNode e);
  /** The shared detector, for components that reuse its cache. */
  TermIteDetector* getTermIteDetector();
  /** @throws Exception: ITE simplification is not built yet */
  Node simpITE(TNode assertion);
  /** @throws Exception: care-set simplification is not built yet */
  Node simplifyWithCare(TNode e);
  /** @throws Exception: ITE compression is not built yet */
  bool compress(AssertionPipeline* assertionsToPreprocess);
  /** Whether the last simplification was costly; false before any. */
  bool simplificationWasExpensive();

 private:
  std::unique_ptr<TermIteDetector> d_detector;
};

}  // namespace quzo::internal::preprocessing::util

#endif
