// A stand-in: a text value.
package tarnwick32;

public class KelString
{
  public String fValue;

  public KelString(String value) { fValue = value; }
}
