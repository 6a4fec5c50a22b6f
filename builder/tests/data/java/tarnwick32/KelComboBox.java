// A stand-in list control of the thin client: its rows may be drawn by an
// object of the application's own.
package tarnwick32;

public class KelComboBox extends KelPanel
{
  public void setDrawRowObject(Object drawer) { }
}
