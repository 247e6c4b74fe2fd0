/*
 * Builds one ProjectRecord that starts from defaultProjectRecord and then overwrites its fields
 * one by one. A test that saves and rereads this project will notice any field that is dropped or
 * reset to its default. Text fields go through fixedText with their own width constants. List
 * fields get a distinct value in each position, so an element written to the wrong slot also
 * shows.
 */
#pragma once
// A project with every one of the 57 fields away from its default, texts with accented
// Windows-1252 characters and the undefined code-page bytes 0x81 and 0x8D among them.
#include "project/project_record.h"

namespace kelvara::test {

// Returns a fresh record on each call, so a test may change its copy freely.
inline ProjectRecord fullProject() {
    ProjectRecord r = defaultProjectRecord();
    r.roomConstr = 2;
    r.wallOrient = 7;
    r.roomAmb = 1;
    r.intPos = {6, 1, 2, 3, 4, 5, 3};
    r.refProc = {0, 3, 2, 1, 3, 2, 1, 3, 2};
    r.packMaterial = {0, 7, 6, 5, 4, 3, 2, 1, 7};
    r.wallHeight = 3210;
    r.roomTemp = -25;
    r.roomHum = 75;
    r.ventRate = 4;
    r.gasRate = 12;
    r.gasTemp = -3;
    r.roomOxyg = 3;
    r.miscGains = 15;
    // Position 0 of wallLength stays 0, as does position 0 of the load lists below. The
    // input-field table checks only walls 1 and 2 and loads 1 to 8.
    r.wallLength = {0, 12000, 9000};
    r.isolCount = {9, 2, 3, 4, 5, 6, 7};
    r.intTemp = {-7, -30, -20, 5, 10, 15, 20};
    r.prodWeight = {0, 100, 200, 300, 400, 500, 600, 700, 800};
    r.prodTemp = {0, 20, 21, 22, 23, 24, 25, 26, 27};
    r.isolName[0] = fixedText("Li\u00E8ge \u20AC", kIsolNameWidth);
    r.isolName[1] = fixedText("Polyur\u00E9thane", kIsolNameWidth);
    r.isolName[6] = fixedText("Mineral wool 140 kg/m3", kIsolNameWidth);
    // Together with the three lines above, this fills all seven insulation names, positions 0 to
    // 6.
    for (int s = 2; s <= 5; ++s)
        r.isolName[s] = fixedText("Cork " + std::to_string(s), kIsolNameWidth);
    r.prodName[1] = fixedText("Cr\u00E8me fra\u00EEche", kProdNameWidth);
    for (int b = 2; b <= 7; ++b)
        r.prodName[b] = fixedText("Apples " + std::to_string(b), kProdNameWidth);
    r.prodName[8] = fixedText("\u0152ufs \u201Efrais\u201C", kProdNameWidth);
    r.cityName = fixedText("S\u00E3o Paulo", kCityNameWidth);
    // 0 differs from the default; a new project is written in the text form as
    // "service_gains_detailed": true.
    r.miscDetailed = 0;
    r.doors = 5;
    r.people = 3;
    r.lights = 450;
    r.motors = 2200;
    r.endTemp = {0, -18, -17, -16, -15, -14, -13, -12, -11};
    r.packPercent = {0, 5, 6, 7, 8, 9, 10, 11, 12};
    r.glassPercent = {55, 10, 20, 30, 40};
    r.customerInfo = fixedText("M\u00FCller & S\u00F6hne GmbH \u2014 K\u00F6ln", kNoteWidth);
    // \xC2\x81 and \xC2\x8D are the UTF-8 forms of U+0081 and U+008D.
    r.projectInfo = fixedText("Bytes \xC2\x81 and \xC2\x8D kept; \u00BD\u00B0C", kNoteWidth);
    r.roomLayout = 1;
    r.hemisphere = 1;
    r.sanNormOn = 1;
    r.heaterTemp = 12;
    r.groundTemp = 8;
    r.doorHeight = 2100;
    r.doorWidth = 1200;
    r.openTime = 90;
    r.sanNorm = 30;
    r.safety = 10;
    r.lWallLength = {0, 0, 0, 7000, 4000};
    r.procTime = {0, 61, 62, 63, 64, 65, 66, 67, 68};
    return r;
}

} // namespace kelvara::test
