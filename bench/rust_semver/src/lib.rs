// SPDX-License-Identifier: MIT
//! `semver::VersionReq` behind a C interface (rust_semver.h): a requirement read into a handle,
//! versions of three numbers matched against it, the handle freed; and a reading that drops its
//! result at once, so that the box a handle needs stays out of the reading's time.
use semver::{Version, VersionReq};
use std::os::raw::c_char;

/// The requirement read from `size` bytes at `text`, or null when they are not UTF-8 or not a
/// requirement. Free it with `kelvane_bench_semver_req_free`.
///
/// # Safety
/// `text` must point to `size` readable bytes.
#[no_mangle]
pub unsafe extern "C" fn kelvane_bench_semver_req_parse(
    text: *const c_char,
    size: usize,
) -> *mut VersionReq {
    match read(text, size) {
        Some(requirement) => Box::into_raw(Box::new(requirement)),
        None => std::ptr::null_mut(),
    }
}

/// Whether the bytes at `text` read as a requirement; the requirement is dropped.
///
/// # Safety
/// `text` must point to `size` readable bytes.
#[no_mangle]
pub unsafe extern "C" fn kelvane_bench_semver_req_reads(text: *const c_char, size: usize) -> bool {
    read(text, size).is_some()
}

/// Whether major.minor.patch satisfies the requirement.
///
/// # Safety
/// `requirement` must come from `kelvane_bench_semver_req_parse` and not be freed yet.
#[no_mangle]
pub unsafe extern "C" fn kelvane_bench_semver_req_matches(
    requirement: *const VersionReq,
    major: u64,
    minor: u64,
    patch: u64,
) -> bool {
    (*requirement).matches(&Version::new(major, minor, patch))
}

/// Frees a handle of `kelvane_bench_semver_req_parse`; null is ignored.
///
/// # Safety
/// `requirement` must come from `kelvane_bench_semver_req_parse` and not be freed yet.
#[no_mangle]
pub unsafe extern "C" fn kelvane_bench_semver_req_free(requirement: *mut VersionReq) {
    if !requirement.is_null() {
        drop(Box::from_raw(requirement));
    }
}

unsafe fn read(text: *const c_char, size: usize) -> Option<VersionReq> {
    let bytes = std::slice::from_raw_parts(text.cast::<u8>(), size);
    let text = std::str::from_utf8(bytes).ok()?;
    VersionReq::parse(text).ok()
}
