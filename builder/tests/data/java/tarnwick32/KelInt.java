// A stand-in: a whole-number value.
package tarnwick32;

public class KelInt
{
  public int fValue;

  public KelInt(int value) { fValue = value; }
}
