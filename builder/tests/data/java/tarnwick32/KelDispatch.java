// A stand-in: what takes properties by atom or by name.
package tarnwick32;

public interface KelDispatch
{
  void setProperty(int atom, Object holder);
  void setProperty(String name, Object holder);
}
