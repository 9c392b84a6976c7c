#pragma once

namespace saver::trace {

// One digest line per frame of every frame scenario of the tests, after a line with its label,
// then its next random draw; the lines name a scenario by its number.
int traceScenarios();

// Every creature and drawing call after one frame of one scenario, as a dump.
int dumpScenarioFrame(int number, int frame);

}  // namespace saver::trace
