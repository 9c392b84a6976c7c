// The bytes of a Windows flock.cfg, written out here from the file's layout apart from the core:
// the 20-byte name of the current set, then 64-byte records, little-endian, names in the Windows
// code page (one byte a character here).
const defaults = {
    visibilityRange: 0.07, panicNumber: 3, consideredNumber: 5, crowdNumber: 6,
    rotationSpeed: 0.002, normalSpeed: 0.02, crowdSpeed: 0.03, panicSpeed: 0.025,
    acceleration: 0.0001, deceleration: 0.0001, totalNumber: 50,
};

function nameField(name) {
    const field = Buffer.alloc(20);
    field.write(name, 'latin1');
    return field;
}

export function parameterRecord(name, changes = {}) {
    const p = { ...defaults, ...changes };
    const record = Buffer.alloc(64);
    nameField(name).copy(record, 0);
    record.writeFloatLE(p.visibilityRange, 20);
    record.writeInt32LE(p.panicNumber, 24);
    record.writeInt32LE(p.consideredNumber, 28);
    record.writeInt32LE(p.crowdNumber, 32);
    record.writeFloatLE(p.rotationSpeed, 36);
    record.writeFloatLE(p.normalSpeed, 40);
    record.writeFloatLE(p.crowdSpeed, 44);
    record.writeFloatLE(p.panicSpeed, 48);
    record.writeFloatLE(p.acceleration, 52);
    record.writeFloatLE(p.deceleration, 56);
    record.writeInt32LE(p.totalNumber, 60);
    return record;
}

export function configFile(currentName, records) {
    return Buffer.concat([nameField(currentName), ...records]);
}
