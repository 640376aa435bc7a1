/*
 * The enumerator of the values of an uninterpreted sort: the abstract values
 * of index 0, 1, 2 and so on. Unbounded, unless the properties handed to it
 * fix the cardinality of uninterpreted sorts.
 */
#ifndef QUZO__THEORY__BUILTIN__UNINTERPRETED_SORT_ENUMERATOR_H
#define QUZO__THEORY__BUILTIN__UNINTERPRETED_SORT_ENUMERATOR_H

#include "theory/type_enumerator.h"
#include "util/integer.h"

namespace quzo::internal::theory::builtin
{

class UninterpretedSortEnumerator
    : public TypeEnumeratorBase<UninterpretedSortEnumerator>
{
 public:
  /**
   * With tep fixing the cardinality of uninterpreted sorts, the enumerator
   * yields as many values as tep's map gives the sort, or one without an
   * entry.
   */
  explicit UninterpretedSortEnumerator(const TypeNode& type,
                                       TypeEnumeratorProperties* tep = nullptr);

  bool isFinished() override
  {
    return d_hasFixedCardinality && d_count >= d_cardinality;
  }
  /** @throws NoMoreValuesException once the fixed cardinality is reached */
  Node operator*() override;
  UninterpretedSortEnumerator& operator++() override;

 private:
  /** The index of the current value. */
  Integer d_count;
  bool d_hasFixedCardinality = false;
  /** The number of values when fixed, 0 otherwise. */
  Integer d_cardinality;
};

}  // namespace quzo::internal::theory::builtin

#endif
