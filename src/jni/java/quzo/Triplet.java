package quzo;

import java.util.Objects;

/** Three values. */
public class Triplet<A, B, C>
{
  public A first;
  public B second;
  public C third;

  public Triplet(A first, B second, C third)
  {
    this.first = first;
    this.second = second;
    this.third = third;
  }

  @Override
  public boolean equals(Object o)
  {
    if (!(o instanceof Triplet))
    {
      return false;
    }
    Triplet<?, ?, ?> t = (Triplet<?, ?, ?>) o;
    return Objects.equals(first, t.first) && Objects.equals(second, t.second)
        && Objects.equals(third, t.third);
  }

  @Override
  public int hashCode()
  {
    return Objects.hash(first, second, third);
  }

  @Override
  public String toString()
  {
    return "(" + first + ", " + second + ", " + third + ")";
  }
}
