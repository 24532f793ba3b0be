// SPDX-License-Identifier: MIT
// Answers the questions of semver_differential_test.cpp with node-semver 7:
//   node answer.js PACKAGE_DIR QUESTIONS ANSWERS
// PACKAGE_DIR holds node_modules/semver. QUESTIONS has one line each:
//   V a.b.c      a version, for every range after it (at most once each)
//   R text       a range text, escaped (\t \n \r \\ and \xHH for other bytes)
//   P i j        the ranges of the i-th and j-th R line, for intersects
// ANSWERS starts with "semver VERSION" and then has one line for each R and P line:
//   R E text                   new semver.Range throws (the text echoed, escaped again)
//   R A BITS MAX MIN text      it does not: BITS holds satisfies of each V line ('0' or '1'),
//                              MAX and MIN the index of maxSatisfying and minSatisfying (-1: none)
//   P i j 0|1|-                intersects ('-' when node refuses either text)
'use strict';
const fs = require('fs');
const path = require('path');

const [packageDir, questionsPath, answersPath] = process.argv.slice(2);
const semverDir = path.join(packageDir, 'node_modules', 'semver');
const semver = require(semverDir);
const semverVersion = require(path.join(semverDir, 'package.json')).version;

function unescapeText(text) {
    return text.replace(/\\(t|n|r|\\|x[0-9a-f]{2})/g, (whole, code) => {
        switch (code) {
        case 't': return '\t';
        case 'n': return '\n';
        case 'r': return '\r';
        case '\\': return '\\';
        default: return String.fromCharCode(parseInt(code.slice(1), 16));
        }
    });
}

function escapeText(text) {
    let escaped = '';
    for (const character of text) {
        const code = character.charCodeAt(0);
        if (character === '\\') {
            escaped += '\\\\';
        } else if (character === '\t') {
            escaped += '\\t';
        } else if (character === '\n') {
            escaped += '\\n';
        } else if (character === '\r') {
            escaped += '\\r';
        } else if (code < 0x20 || code > 0x7e) {
            escaped += '\\x' + code.toString(16).padStart(2, '0');
        } else {
            escaped += character;
        }
    }
    return escaped;
}

// Bytes in, bytes out: latin1 maps each byte to one character and back.
const lines = fs.readFileSync(questionsPath, 'latin1').split('\n');
const versions = [];
const versionIndex = new Map();
const ranges = [];
const answers = ['semver ' + semverVersion];

for (const line of lines) {
    if (line === '') {
        continue;
    }
    const kind = line[0];
    const rest = line.slice(2);
    if (kind === 'V') {
        const version = new semver.SemVer(rest);
        versionIndex.set(version, versions.length);
        versions.push(version);
    } else if (kind === 'R') {
        const text = unescapeText(rest);
        let range = null;
        try {
            range = new semver.Range(text);
        } catch (error) {
            range = null;
        }
        ranges.push(range);
        if (range === null) {
            answers.push('R E ' + escapeText(text));
            continue;
        }
        const bits = versions.map(version => (semver.satisfies(version, range) ? '1' : '0'));
        const max = semver.maxSatisfying(versions, range);
        const min = semver.minSatisfying(versions, range);
        answers.push(['R', 'A', bits.join(''), max === null ? -1 : versionIndex.get(max),
                      min === null ? -1 : versionIndex.get(min), escapeText(text)].join(' '));
    } else if (kind === 'P') {
        const [first, second] = rest.split(' ').map(Number);
        const a = ranges[first];
        const b = ranges[second];
        const verdict = a === null || b === null ? '-' : (semver.intersects(a, b) ? '1' : '0');
        answers.push(['P', first, second, verdict].join(' '));
    } else {
        throw new Error('unknown question: ' + line);
    }
}
fs.writeFileSync(answersPath, answers.join('\n') + '\n', 'latin1');
