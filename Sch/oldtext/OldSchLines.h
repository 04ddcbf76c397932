// The lines of an older text sheet after its parse: the older format drew a bus entry as a
// short line (or a short wire) from a wire's end to the bus; here it becomes a wire and a bus
// entry, and every other line goes in as a graphic line.
#pragma once

struct OldSchReader;

// First the sheet's wires: one with an end on a bus is dropped when it runs along that bus,
// and else, when no pin of its net ends at either of its ends, it becomes a thin line of the
// line list. Then each line of the list (progress 2586): touched by exactly one wire and one bus,
// with a wire end within 5 mil of a line end, it gives a wire from that end towards the line's
// other end (and a bus segment when that wire stops short of the bus) with its bus entry;
// otherwise it goes in as a graphic line. False (the read fails) after error 5550, or with the
// cancelled flag when the user cancelled.
bool ConvertLines(OldSchReader& reader);
