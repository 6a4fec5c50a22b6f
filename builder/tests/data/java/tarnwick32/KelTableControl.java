// A stand-in control of the thin client.
package tarnwick32;

public class KelTableControl extends KelPanel
{
}
