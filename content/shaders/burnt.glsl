// The burnt skin: char spreads over the body from "_Center" as "_Timer" goes from 0 to 1, with a glowing
// rim at its front; "_LTWM" (the root bone's local-to-world) pins the soot pattern to the body as it tumbles.
//! queue 2000
//! lit on
#ifdef VERTEX
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = MainTexUv(aUv);
    vColor = aColor;
    vWorld = world.xyz;
    gl_Position = uProj * uView * world;
}
#endif
#ifdef FRAGMENT
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 _Center;
uniform float _Timer;
uniform float _Glossiness;
uniform mat4 _LTWM;
out vec4 fragColor;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 p) {
    vec3 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

void main() {
    vec4 base = texture(_MainTex, vUv) * _Color * vColor;
    float len = length(vNormal);
    vec3 n = len > 1e-5 ? vNormal / len : vec3(0.0);
    float diffuse = len > 1e-5 ? max(dot(n, -uLightDir), 0.0) : 0.0;
    vec3 viewDir = normalize(uCameraPos - vWorld);
    float shine = len > 1e-5 ? pow(max(dot(reflect(uLightDir, n), viewDir), 0.0), 8.0 + 56.0 * _Glossiness) * _Glossiness : 0.0;

    // The soot pattern lives in the body's own space; the front is a ragged sphere growing from the hit.
    // Before the first matrix arrives the uniform is all zeros: fall back to world space.
    vec3 local = abs(determinant(_LTWM)) > 1e-8 ? (inverse(_LTWM) * vec4(vWorld, 1.0)).xyz : vWorld;
    float grain = noise(local * 14.0) * 0.6 + noise(local * 37.0) * 0.4;
    float reach = _Timer * 1.6;
    float d = distance(vWorld, _Center.xyz) + (grain - 0.5) * 0.25;
    float burnt = 1.0 - smoothstep(reach - 0.12, reach, d);
    float rim = smoothstep(reach - 0.12, reach - 0.04, d) * burnt * (1.0 - _Timer * 0.7);

    vec3 soot = mix(vec3(0.09, 0.07, 0.06), vec3(0.22, 0.17, 0.13), grain);
    vec3 albedo = mix(base.rgb, soot, burnt * 0.92);
    vec3 lit = albedo * (uAmbient + uLightColor * diffuse) + uLightColor * shine * (1.0 - burnt);
    vec3 ember = vec3(1.0, 0.45, 0.08) * rim * 1.6;
    fragColor = vec4(lit + ember, base.a);
}
#endif
