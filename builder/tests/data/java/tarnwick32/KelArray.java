// A stand-in: a list of values.
package tarnwick32;

import java.util.Vector;

public class KelArray extends Vector<Object>
{
  public void append(Object value) { addElement(value); }
}
