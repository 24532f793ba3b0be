// SPDX-License-Identifier: MIT
// node-semver's matching, timed for bench/compare beside the Satisfies rows of the benchmark
// program, on the same requirement texts and versions:
//
//     node bench/node_semver.js NODE_SEMVER_DIR REPETITIONS < cases.json
//
// NODE_SEMVER_DIR holds node_modules/semver (npm install --prefix NODE_SEMVER_DIR semver@7).
// cases.json is {"texts": [...], "versions": ["1.2.3", ...]}. Two rows for each text, each
// matching every version once per iteration: node_satisfies, semver.satisfies(version, text)
// on the strings, as a host calls it (the text's reading comes from node-semver's cache after
// the first call), and node_range_test, Range.test on a Range and SemVer objects made
// beforehand. Each row is warmed up, then timed REPETITIONS times for at least 0.1 s, the
// repetitions of all rows in random order; the report is Google Benchmark's JSON, one entry a
// repetition, the time per iteration in nanoseconds.
"use strict";

const fs = require("fs");
const path = require("path");

const [semverDir, repetitionsText] = process.argv.slice(2);
if (!semverDir || !repetitionsText) {
    process.stderr.write("usage: node node_semver.js NODE_SEMVER_DIR REPETITIONS < cases.json\n");
    process.exit(2);
}
const semverPath = path.join(path.resolve(semverDir), "node_modules", "semver");
const semver = require(semverPath);
const cases = JSON.parse(fs.readFileSync(0, "utf8"));
const repetitions = Number(repetitionsText);
const minimumNs = 100e6;
const warmUpNs = 200e6;

// Every row is a function that matches the whole set once and returns how many matched, which
// is checked, so that the optimiser cannot drop the work.
function rowsOf(text) {
    const range = new semver.Range(text);
    const parsed = cases.versions.map((v) => new semver.SemVer(v));
    const expected = cases.versions.filter((v) => semver.satisfies(v, text)).length;
    return [
        {
            name: "Satisfies/node_satisfies/" + text,
            expected,
            body: () => {
                let count = 0;
                for (const version of cases.versions) {
                    count += semver.satisfies(version, text) ? 1 : 0;
                }
                return count;
            },
        },
        {
            name: "Satisfies/node_range_test/" + text,
            expected,
            body: () => {
                let count = 0;
                for (const version of parsed) {
                    count += range.test(version) ? 1 : 0;
                }
                return count;
            },
        },
    ];
}

// Runs body() until at least minimumNs have passed, doubling the iterations; gives ns per
// iteration.
function time(row, atLeastNs) {
    for (let iterations = 1; ; iterations *= 2) {
        const start = process.hrtime.bigint();
        for (let i = 0; i < iterations; ++i) {
            if (row.body() !== row.expected) {
                throw new Error(row.name + ": a different count of matches");
            }
        }
        const elapsed = Number(process.hrtime.bigint() - start);
        if (elapsed >= atLeastNs) {
            return { ns: elapsed / iterations, iterations };
        }
    }
}

const rows = cases.texts.flatMap(rowsOf);
for (const row of rows) {
    time(row, warmUpNs);
}
const order = [];
rows.forEach((row, index) => {
    for (let r = 0; r < repetitions; ++r) {
        order.push(index);
    }
});
for (let i = order.length - 1; i > 0; --i) {
    const j = Math.floor(Math.random() * (i + 1));
    [order[i], order[j]] = [order[j], order[i]];
}
const benchmarks = [];
for (const index of order) {
    const row = rows[index];
    const measured = time(row, minimumNs);
    benchmarks.push({
        name: row.name,
        run_name: row.name,
        run_type: "iteration",
        family_index: 1000000 + index,
        per_family_instance_index: 0,
        iterations: measured.iterations,
        real_time: measured.ns,
        time_unit: "ns",
    });
}
const semverPackage = require(path.join(semverPath, "package.json"));
const context = { node_version: process.version, node_semver_version: semverPackage.version };
process.stdout.write(JSON.stringify({ context, benchmarks }) + "\n");
