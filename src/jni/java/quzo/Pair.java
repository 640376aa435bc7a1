package quzo;

import java.util.Objects;

/** Two values. */
public class Pair<K, V>
{
  public K first;
  public V second;

  public Pair(K first, V second)
  {
    this.first = first;
    this.second = second;
  }

  @Override
  public boolean equals(Object o)
  {
    if (!(o instanceof Pair))
    {
      return false;
    }
    Pair<?, ?> p = (Pair<?, ?>) o;
    return Objects.equals(first, p.first) && Objects.equals(second, p.second);
  }

  @Override
  public int hashCode()
  {
    return Objects.hash(first, second);
  }

  @Override
  public String toString()
  {
    return "(" + first + ", " + second + ")";
  }
}
