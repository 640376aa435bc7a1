/*
 * The lists that get-instantiations and the skolemisation report print: the
 * instantiations of one quantified formula (each a vector of terms with the
 * inference that made it and an optional proof argument), and the skolem
 * constants of one quantified formula. Both print through the printer of
 * the stream's output language.
 */
#ifndef QUZO__THEORY__QUANTIFIERS__INSTANTIATION_LIST_H
#define QUZO__THEORY__QUANTIFIERS__INSTANTIATION_LIST_H

#include <iosfwd>
#include <vector>

#include "expr/node.h"
#include "theory/inference_id.h"

namespace quzo::internal::theory::quantifiers
{

/** One instantiation: its terms, the inference and a proof argument. */
struct InstantiationVec
{
  InstantiationVec(const std::vector<Node>& vec,
                   InferenceId id = InferenceId::UNSPECIFIED,
                   Node pfArg = Node::null())
      : d_vec(vec), d_id(id), d_pfArg(pfArg)
  {
  }
  std::vector<Node> d_vec;
  /** UNSPECIFIED when the inference is unknown. */
  InferenceId d_id;
  /** Null when absent. */
  Node d_pfArg;
};

/** The instantiations of a quantified formula. */
struct InstantiationList
{
  InstantiationList(Node q, const std::vector<InstantiationVec>& inst)
      : d_quant(q), d_inst(inst)
  {
  }
  Node d_quant;
  std::vector<InstantiationVec> d_inst;
};

/** The skolem constants of a quantified formula. */
struct SkolemList
{
  SkolemList(Node q, const std::vector<Node>& sks) : d_quant(q), d_sks(sks) {}
  Node d_quant;
  std::vector<Node> d_sks;
};

std::ostream& operator<<(std::ostream& out, const InstantiationList& ilist);
std::ostream& operator<<(std::ostream& out, const SkolemList& skl);

}  // namespace quzo::internal::theory::quantifiers

#endif
